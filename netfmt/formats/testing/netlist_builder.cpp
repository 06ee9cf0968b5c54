// Builds an intermediate netlist from a design in table form.
#include <algorithm>
#include <map>
#include <sstream>

#include "format_testing.h"

namespace netfmt::testing {
namespace {

// A token as the netlist reader takes it back: quoted when it is empty or holds a character
// that would end or split a bare word.
std::string Token(const std::string& text) {
    const bool bare = !text.empty() && text.find_first_of(" \t()\"\\") == std::string::npos;
    if (bare)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ComponentOf(const PartSpec& part) {
    return part.component.empty() ? "C_" + part.reference : part.component;
}

// The component names of the parts, each once, in the order of the parts.
std::vector<std::string> ComponentsInOrder(const DesignSpec& design) {
    std::vector<std::string> components;
    for (const PartSpec& part : design.parts) {
        if (std::find(components.begin(), components.end(), ComponentOf(part)) == components.end())
            components.push_back(ComponentOf(part));
    }
    return components;
}

// The pins of each component, in the order first met: pins given explicitly, then pins that
// nodes of its parts use.
std::map<std::string, std::vector<PinSpec>> CollectPins(const DesignSpec& design) {
    std::map<std::string, std::string> componentOfReference;
    for (const PartSpec& part : design.parts)
        componentOfReference[part.reference] = ComponentOf(part);
    std::map<std::string, std::vector<PinSpec>> pins;
    auto add = [&pins](const PinSpec& pin) {
        std::vector<PinSpec>& list = pins[pin.component];
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&pin](const PinSpec& p) { return p.pin == pin.pin; });
        if (!known)
            list.push_back(pin);
    };
    for (const PinSpec& pin : design.pins)
        add(pin);
    for (const NetSpec& net : design.nets) {
        for (const std::string& node : net.nodes) {
            // The reference ends at the first "-", as the reader splits it.
            const std::size_t dash = node.find('-');
            const std::string reference = node.substr(0, dash);
            const std::string pin = dash == std::string::npos ? "" : node.substr(dash + 1);
            auto found = componentOfReference.find(reference);
            if (found != componentOfReference.end() && !pin.empty())
                add({found->second, pin});
        }
    }
    return pins;
}

}  // namespace

std::string BuildNetlist(const DesignSpec& design) {
    std::ostringstream out;
    out << "(pcb\n (description\n";
    for (const auto& [keyword, value] : design.description)
        out << "  (" << keyword << " " << Token(value) << ")\n";
    out << "  (partvaluecombine \"{VALUE}\")\n  (pcbfootprintcombine \"{FOOTPRINT}\")\n )\n";

    // Each component once, with all its parts: a second "component" of the same name would be a
    // second record, and the library fills only the first.
    out << " (placement";
    const std::vector<std::string> components = ComponentsInOrder(design);
    for (const std::string& component : components) {
        out << "\n  (component " << Token(component);
        for (const PartSpec& part : design.parts) {
            if (ComponentOf(part) != component)
                continue;
            out << "\n   (place " << Token(part.reference) << " (property (VALUE "
                << Token(part.value) << ")";
            if (!part.footprint.empty())
                out << " (FOOTPRINT " << Token(part.footprint) << ")";
            out << "))";
        }
        out << ")";
    }
    out << "\n )\n";

    out << " (library\n";
    for (const auto& [component, pins] : CollectPins(design)) {
        out << "  (image " << Token(component);
        for (const PinSpec& pin : pins) {
            out << "\n   (pin p " << Token(pin.pin);
            if (!pin.pinName.empty() || !pin.pinType.empty()) {
                out << " (property";
                if (!pin.pinName.empty())
                    out << " (pinname " << Token(pin.pinName) << ")";
                if (!pin.pinType.empty())
                    out << " (pintype " << Token(pin.pinType) << ")";
                out << ")";
            }
            out << ")";
        }
        out << ")\n";
    }
    out << " )\n";

    out << " (network\n";
    for (const NetSpec& net : design.nets) {
        out << "  (net " << Token(net.name);
        if (!net.type.empty())
            out << " (property (nettype " << Token(net.type) << "))";
        out << " (pins";
        for (const std::string& node : net.nodes)
            out << " " << Token(node);
        out << "))\n";
    }
    out << " )\n)\n";
    return out.str();
}

std::string CountLine(const DesignSpec& design) {
    const std::vector<std::string> components = ComponentsInOrder(design);
    int pins = 0;
    for (const NetSpec& net : design.nets)
        pins += static_cast<int>(net.nodes.size());
    return CountLine(static_cast<int>(design.parts.size()), static_cast<int>(components.size()),
                     static_cast<int>(design.nets.size()), pins);
}

std::vector<std::string> RunMessages(const std::string& first, const DesignSpec& design,
                                     const std::vector<std::string>& own) {
    std::vector<std::string> messages{CountLine(design), first};
    messages.insert(messages.end(), own.begin(), own.end());
    messages.push_back("Done");
    return messages;
}

}  // namespace netfmt::testing
