/*
 * Writes a design as text records, one to a line, each opening with a keyword. WriteDesign walks
 * the schematics and their page names, WritePage the contents of one page, and WriteAlias and
 * WritePlaced the objects that carry details of their own. Owners come before what they own, and
 * alias and property records also repeat their owner's identifier. Identifiers, names and values
 * pass through QuoteWord, so a blank in them doesn't split a word.
 */
#include <cstdio>
#include <ostream>
#include <unordered_set>

#include "design_tokens.h"
#include "vaultlib.h"

namespace vaultlib {
namespace {

using design_file::QuoteWord;

std::string NameOf(const DboObject& object) {
    CString name;
    object.GetName(name);
    return QuoteWord(name.str());
}

// Takes 64 bits so that the 32-bit points of wires and aliases and the 16-bit placements and
// offsets all fit unchanged.
std::string PointText(std::int64_t x, std::int64_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// The result brings its own leading blank, so an object without these locks adds nothing to its
// line: locks of 3 give " lock=location,rotation", 2 gives " lock=rotation".
std::string LockText(unsigned locks) {
    std::string text;
    if ((locks & kDboLockLocation) != 0) {
        text = "location";
    }
    if ((locks & kDboLockRotation) != 0) {
        text += text.empty() ? "rotation" : ",rotation";
    }
    return text.empty() ? "" : " lock=" + text;
}

// The second identifier is that of the alias's wire. Font fields are written even when they hold
// their defaults, so the record is complete without knowing those.
void WriteAlias(const DboAlias& alias, std::ostream& out) {
    const LOGFONTA& font = alias.Font();
    out << "alias " << QuoteWord(alias.Id().str()) << ' ' << QuoteWord(alias.Owner()->Id().str())
        << ' ' << NameOf(alias) << ' ' << PointText(alias.Location().x, alias.Location().y)
        << " rotation=" << RotationDegrees(alias.Rotation())
        << " font=" << QuoteWord(font.faceName.str()) << " height=" << font.height
        << " weight=" << font.weight << " italic=" << (font.italic ? 1 : 0)
        << " underline=" << (font.underline ? 1 : 0) << LockText(alias.Locks()) << '\n';
}

void WritePlaced(std::string_view keyword, const DboPlacedObject& object, std::ostream& out) {
    out << keyword << ' ' << QuoteWord(object.Id().str()) << ' ' << NameOf(object) << ' '
        << PointText(object.LocationX(), object.LocationY()) << '\n';
    for (const auto& prop : object.DisplayProps()) {
        CString value;
        prop->GetValueString(value);
        // The prefix and four digits take six characters plus the terminator, and a 16-bit value
        // never needs more digits.
        char flags[8];
        std::snprintf(flags, sizeof flags, "0x%04X", static_cast<unsigned>(prop->Flags()));
        out << "prop " << QuoteWord(prop->Id().str()) << ' ' << QuoteWord(object.Id().str()) << ' '
            << NameOf(*prop) << ' ' << QuoteWord(value.str()) << ' '
            << PointText(prop->OffsetX(), prop->OffsetY()) << " flags=" << flags
            << LockText(prop->Locks()) << '\n';
    }
}

void WritePage(const DboPage& page, std::ostream& out) {
    out << "page " << QuoteWord(page.Id().str()) << ' ' << NameOf(page) << '\n';
    for (const auto& wire : page.Wires()) {
        out << "wire " << QuoteWord(wire->Id().str()) << ' '
            << PointText(wire->Start().x, wire->Start().y) << ' '
            << PointText(wire->End().x, wire->End().y) << '\n';
        for (const auto& alias : wire->Aliases()) {
            WriteAlias(*alias, out);
        }
    }
    for (const auto& port : page.Ports()) {
        WritePlaced("port", *port, out);
    }
    for (const auto& connector : page.OffPageConnectors()) {
        WritePlaced("offpage", *connector, out);
    }
    for (const auto& part : page.PartInsts()) {
        WritePlaced("part", *part, out);
    }
}

}  // namespace

void WriteDesign(const DboDesign& design, std::ostream& out) {
    out << "vaultlib-design 1\n";
    out << "design " << NameOf(design) << '\n';
    for (const auto& schematic : design.Schematics()) {
        out << "schematic " << QuoteWord(schematic->Id().str()) << ' ' << NameOf(*schematic)
            << '\n';
        // Pages in their name-list order; a listed name without a page, or one whose page
        // was written already, stays a bare name.
        std::unordered_set<const DboPage*> written;
        for (int i = 0; i < schematic->PageNameCount(); ++i) {
            DboState state;
            const DboPage* page = schematic->GetPage(schematic->PageNameAt(i), state);
            // The null test comes first, so the set holds real pages only. With the names A, B, A
            // and a page for A alone, the records are page A, pagename B, pagename A.
            if (page == nullptr || !written.insert(page).second) {
                out << "pagename " << QuoteWord(schematic->PageNameAt(i).str()) << '\n';
            } else {
                WritePage(*page, out);
            }
        }
    }
}

}  // namespace vaultlib
