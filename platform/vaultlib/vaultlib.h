#pragma once
// The editor's design database as the alias-rotation plug-in sees it: a design of
// schematics, their pages, and on each page wires with their net aliases, ports, off-page
// connectors and part instances with their displayed properties. Calls report a DboState;
// iterators are made on their source and give the next object or nullptr at the end.
//
// Also here: the string, point and font-description types that cross the plug-in interface,
// and a small text format in which designs are read and written (see design_reader.cpp).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dbo_hash_slots.h"

namespace vaultlib {

// The string that the plug-in and the editor hand each other.
class CString {
  public:
    CString() = default;
    CString(const char* text) : text_(text) {}
    CString(std::string text) : text_(std::move(text)) {}
    CString(std::string_view text) : text_(text) {}

    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool IsEmpty() const { return text_.empty(); }
    int GetLength() const { return static_cast<int>(text_.size()); }

    CString& operator+=(std::string_view more) {
        text_ += more;
        return *this;
    }
    friend bool operator==(const CString&, const CString&) = default;

  private:
    std::string text_;
};

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

// A logical font as an alias describes its text.
struct LOGFONTA {
    // Negative: the character height in pixels; positive: the cell height; 0: the default.
    std::int32_t height = 0;
    std::int32_t weight = 400;  // 700 and more is bold
    bool italic = false;
    bool underline = false;
    CString faceName = "MS Sans Serif";
};

struct DboValue {
    enum RotationT : std::int32_t {
        kRotation0 = 0,
        kRotation90 = 1,
        kRotation180 = 2,
        kRotation270 = 3,
    };
};

// Coordinates of page objects stay within this bound, so sums of a coordinate and a text
// extent never overflow.
inline constexpr std::int64_t kDboCoordinateLimit = 1'000'000'000;

class DboState {
  public:
    enum Code : int {
        kOk = 0,
        kEndOfList = 1,  // an iterator walked past its last object
        kNotFound = 2,
        kLocked = 3,      // the object refuses the change
        kOutOfRange = 4,  // a location beyond kDboCoordinateLimit
    };

    int GetCode() const { return code_; }
    void SetCode(int code) { code_ = code; }
    bool IsOk() const { return code_ == kOk; }
    // Records an event that ends or breaks a walk.
    void LogEvent(int code) { code_ = code; }

  private:
    int code_ = kOk;
};

// Object type codes as GetObjectType gives them.
enum DboType : int {
    kDboDesignType = 1,
    kDboSchematicType = 3,
    kDboPageType = 5,
    kDboPartInstType = 13,
    kDboWireType = 20,
    kDboPortType = 23,
    kDboOffPageConnectorType = 38,
    kDboDisplayPropType = 39,
    kDboAliasType = 49,
};

// Changes an object refuses (a locked object in the editor).
enum DboLock : unsigned {
    kDboLockNone = 0,
    kDboLockLocation = 1,
    kDboLockRotation = 2,
};

class DboDisplayProp;
class DboPage;
class DboSchematic;
class DboDesign;
class DboWire;

// The common base of every database object.
class DboObject {
  public:
    explicit DboObject(CString id) : id_(std::move(id)) {}
    virtual ~DboObject() = default;
    DboObject(const DboObject&) = delete;
    DboObject& operator=(const DboObject&) = delete;

    virtual int GetObjectType(DboState& state) const = 0;
    // The displayed property called `name`, or nullptr.
    virtual DboDisplayProp* GetDisplayProp(const CString& name, DboState& state);
    virtual DboState GetName(CString& name) const;
    virtual DboObject* GetOwner(DboState& state) const = 0;

    // The object's identifier in its design file, unique within the design.
    const CString& Id() const { return id_; }
    unsigned Locks() const { return locks_; }
    void SetLocks(unsigned locks) { locks_ = locks; }

  private:
    CString id_;
    unsigned locks_ = kDboLockNone;
};

class DboDisplayProp : public DboObject {
  public:
    static constexpr std::uint16_t kRotationMask = 0xC000;
    static constexpr int kRotationShift = 14;

    DboDisplayProp(CString id, DboObject* owner, CString name, CString value);

    int GetObjectType(DboState& state) const override;
    DboState GetName(CString& name) const override;
    DboObject* GetOwner(DboState& state) const override;

    DboState GetValueString(CString& value) const;
    DboState SetRotation(DboValue::RotationT rotation);

    DboObject* Owner() const { return owner_; }
    std::int16_t OffsetX() const { return offsetX_; }
    std::int16_t OffsetY() const { return offsetY_; }
    void SetOffset(std::int16_t x, std::int16_t y);
    // Sixteen flag bits; the top two hold the rotation.
    std::uint16_t Flags() const { return flags_; }
    void SetFlags(std::uint16_t flags) { flags_ = flags; }

  private:
    DboObject* owner_;
    CString name_;
    CString value_;
    std::int16_t offsetX_ = 0;
    std::int16_t offsetY_ = 0;
    std::uint16_t flags_ = 0;
};

// A port, off-page connector or part instance: placed on a page, with displayed properties.
class DboPlacedObject : public DboObject {
  public:
    DboPlacedObject(CString id, CString name, DboPage* page, std::int16_t x, std::int16_t y);

    DboDisplayProp* GetDisplayProp(const CString& name, DboState& state) override;
    DboState GetName(CString& name) const override;
    DboObject* GetOwner(DboState& state) const override;

    DboPage* Page() const { return page_; }
    std::int16_t LocationX() const { return x_; }
    std::int16_t LocationY() const { return y_; }
    DboDisplayProp& AddDisplayProp(CString id, CString name, CString value);
    const std::vector<std::unique_ptr<DboDisplayProp>>& DisplayProps() const { return props_; }

  private:
    CString name_;
    DboPage* page_;
    std::int16_t x_;
    std::int16_t y_;
    std::vector<std::unique_ptr<DboDisplayProp>> props_;
};

class DboPort : public DboPlacedObject {
  public:
    using DboPlacedObject::DboPlacedObject;
    int GetObjectType(DboState& state) const override;
};

class DboOffPageConnector : public DboPlacedObject {
  public:
    using DboPlacedObject::DboPlacedObject;
    int GetObjectType(DboState& state) const override;
};

class DboPartInst : public DboPlacedObject {
  public:
    using DboPlacedObject::DboPlacedObject;
    int GetObjectType(DboState& state) const override;
};

class DboAlias : public DboObject {
  public:
    DboAlias(CString id, DboWire* wire, CString text, CPoint location);

    int GetObjectType(DboState& state) const override;
    DboState GetName(CString& name) const override;  // the alias's text
    DboObject* GetOwner(DboState& state) const override;

    LOGFONTA& GetFont(DboState& state);
    DboState SetLocation(CPoint location);
    DboState SetRotation(DboValue::RotationT rotation);

    DboWire* Owner() const { return wire_; }
    CPoint Location() const { return location_; }
    DboValue::RotationT Rotation() const { return rotation_; }
    const LOGFONTA& Font() const { return font_; }

  private:
    DboWire* wire_;
    CString text_;
    CPoint location_;
    DboValue::RotationT rotation_ = DboValue::kRotation0;
    LOGFONTA font_;
};

// One straight segment of a net on a page.
class DboWire : public DboObject {
  public:
    DboWire(CString id, DboPage* page, CPoint start, CPoint end);

    int GetObjectType(DboState& state) const override;
    DboObject* GetOwner(DboState& state) const override;

    // 0 when `point` lies on the segment, -1 when not.
    int PointOnWire(CPoint point) const;

    DboPage* Page() const { return page_; }
    CPoint Start() const { return start_; }
    CPoint End() const { return end_; }
    DboAlias& AddAlias(CString id, CString text, CPoint location);
    const std::vector<std::unique_ptr<DboAlias>>& Aliases() const { return aliases_; }
    // The wire's place in its page's wire order.
    std::size_t Sequence() const { return sequence_; }

  private:
    friend class DboPage;
    DboPage* page_;
    CPoint start_;
    CPoint end_;
    std::size_t sequence_ = 0;
    std::vector<std::unique_ptr<DboAlias>> aliases_;
};

// The spatial index of a page's wires: a loose quad tree. A wire sits on the level whose
// squares are as large as its bounding box, in the square that holds the box's centre; each
// square reaches half its size beyond its edges, so it holds all of its wires, and a point
// is looked for in at most four squares per level, whatever the wires elsewhere.
class DboQuadTree {
  public:
    void Insert(DboWire* wire);
    // The wires through `point`, in the page's wire order.
    std::vector<DboWire*> WiresAtPoint(CPoint point) const;

  private:
    static constexpr int kFinestLevel = 4;  // squares of 16 units
    static constexpr int kLevels = 34;
    struct Square {
        int level;
        std::uint64_t place;  // the packed column and row
        friend bool operator==(const Square&, const Square&) = default;
    };
    static std::size_t Hash(const Square& square);
    struct Cell {
        Square square;
        std::vector<DboWire*> wires;
    };
    // The index in `cells_` of the square's cell, or nullptr when it holds no wire.
    const std::uint32_t* CellOf(const Square& square) const;
    // Every occupied square of every level in one table, so that a page with few wires costs
    // little: its cell by the hash of the square; and the levels that hold any.
    DboHashSlots<std::uint32_t> squares_;
    std::vector<Cell> cells_;
    std::uint64_t occupiedLevels_ = 0;
};

class DboPage : public DboObject {
  public:
    DboPage(CString id, CString name, DboSchematic* schematic);

    int GetObjectType(DboState& state) const override;
    DboState GetName(CString& name) const override;
    DboObject* GetOwner(DboState& state) const override;

    DboSchematic* Schematic() const { return schematic_; }
    DboQuadTree* QuadTree() { return &quadTree_; }
    const CString& Name() const { return name_; }

    DboWire& AddWire(CString id, CPoint start, CPoint end);
    DboPort& AddPort(CString id, CString name, std::int16_t x, std::int16_t y);
    DboOffPageConnector& AddOffPageConnector(CString id, CString name, std::int16_t x,
                                             std::int16_t y);
    DboPartInst& AddPartInst(CString id, CString name, std::int16_t x, std::int16_t y);

    const std::vector<std::unique_ptr<DboWire>>& Wires() const { return wires_; }
    const std::vector<std::unique_ptr<DboPort>>& Ports() const { return ports_; }
    const std::vector<std::unique_ptr<DboOffPageConnector>>& OffPageConnectors() const {
        return offPageConnectors_;
    }
    const std::vector<std::unique_ptr<DboPartInst>>& PartInsts() const { return partInsts_; }

  private:
    CString name_;
    DboSchematic* schematic_;
    DboQuadTree quadTree_;
    std::vector<std::unique_ptr<DboWire>> wires_;
    std::vector<std::unique_ptr<DboPort>> ports_;
    std::vector<std::unique_ptr<DboOffPageConnector>> offPageConnectors_;
    std::vector<std::unique_ptr<DboPartInst>> partInsts_;
};

// Objects by a name they hold (an identifier, a page's name), for lookups that stay quick in
// designs of 10^5 objects; and the object inserted last, the one asked for most often.
class DboNameIndex {
  public:
    using NameOf = const CString& (*)(const DboObject& object);
    explicit DboNameIndex(NameOf nameOf) : nameOf_(nameOf) {}

    // False, and nothing changes, when an object of the same name is in already.
    bool Insert(DboObject& object);
    // The object called `name`, or nullptr.
    DboObject* Find(std::string_view name) const;

  private:
    NameOf nameOf_;
    DboHashSlots<DboObject*> objects_;  // by the hash of their names
    DboObject* last_ = nullptr;
};

// A view of a design; the only kind of view here is the schematic.
class DboView : public DboObject {
  public:
    using DboObject::DboObject;
};

class DboSchematic : public DboView {
  public:
    DboSchematic(CString id, CString name, DboDesign* design);

    int GetObjectType(DboState& state) const override;
    DboState GetName(CString& name) const override;
    DboObject* GetOwner(DboState& state) const override;  // the design

    DboPage* GetPage(const CString& pageName, DboState& state) const;
    // The page-name list; a name may stand there without a page of that name.
    int PageNameCount() const { return static_cast<int>(pageNames_.size()); }
    const CString& PageNameAt(int index) const { return pageNames_.at(index); }

    DboPage& AddPage(CString id, CString name);
    void AddPageName(CString name) { pageNames_.push_back(std::move(name)); }
    const std::vector<std::unique_ptr<DboPage>>& Pages() const { return pages_; }

  private:
    CString name_;
    DboDesign* design_;
    std::vector<CString> pageNames_;
    std::vector<std::unique_ptr<DboPage>> pages_;
    // The first page of each name, so that a walk through the name list takes linear time.
    DboNameIndex pagesByName_;
};

class DboDesign : public DboObject {
  public:
    explicit DboDesign(CString name);

    int GetObjectType(DboState& state) const override;
    DboState GetName(CString& name) const override;
    DboObject* GetOwner(DboState& state) const override;  // none

    DboSchematic& AddSchematic(CString id, CString name);
    const std::vector<std::unique_ptr<DboSchematic>>& Schematics() const { return schematics_; }
    // The first object with identifier `id` in the order of the design file, or nullptr.
    DboObject* FindById(std::string_view id) const;
    // Every object below the design in the order of the design file (a schematic, then each
    // of its pages with its wires and their aliases, its ports, off-page connectors and part
    // instances, each with its displayed properties), until `visit` answers false.
    void ForEachObject(const std::function<bool(DboObject& object)>& visit) const;

  private:
    CString name_;
    std::vector<std::unique_ptr<DboSchematic>> schematics_;
};

// The common base of the iterators: made on a source, each step gives the next object.
class DboIter {
  public:
    DboIter() = default;
    virtual ~DboIter() = default;
    DboIter(const DboIter&) = delete;
    DboIter& operator=(const DboIter&) = delete;

  protected:
    std::size_t next_ = 0;
};

class DboLibViewsIter : public DboIter {
  public:
    explicit DboLibViewsIter(const DboDesign* design) : design_(design) {}
    DboView* NextView(DboState& state);

  private:
    const DboDesign* design_;
};

// Name by name through the page-name list; ends past the last name (with an end-of-list
// event) or at a name without a page.
class DboSchematicPagesIter : public DboIter {
  public:
    explicit DboSchematicPagesIter(const DboSchematic* schematic) : schematic_(schematic) {}
    DboPage* NextPage(DboState& state);

  private:
    const DboSchematic* schematic_;
};

class DboPageWiresIter : public DboIter {
  public:
    explicit DboPageWiresIter(const DboPage* page) : page_(page) {}
    DboWire* NextWire(DboState& state);

  private:
    const DboPage* page_;
};

class DboWireAliasesIter : public DboIter {
  public:
    explicit DboWireAliasesIter(const DboWire* wire) : wire_(wire) {}
    DboAlias* NextAlias(DboState& state);

  private:
    const DboWire* wire_;
};

class DboPagePortsIter : public DboIter {
  public:
    explicit DboPagePortsIter(const DboPage* page) : page_(page) {}
    DboPort* NextPort(DboState& state);

  private:
    const DboPage* page_;
};

class DboPageOffPageConnectorsIter : public DboIter {
  public:
    explicit DboPageOffPageConnectorsIter(const DboPage* page) : page_(page) {}
    DboOffPageConnector* NextOffPageConnector(DboState& state);

  private:
    const DboPage* page_;
};

class DboQuadTreeWiresAtPointIter : public DboIter {
  public:
    DboQuadTreeWiresAtPointIter(const DboQuadTree* tree, CPoint point);
    DboWire* NextWire(DboState& state);

  private:
    std::vector<DboWire*> wires_;
};

// Design files: a malformed file throws DesignFileError naming the line.
class DesignFileError : public std::runtime_error {
  public:
    DesignFileError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

std::unique_ptr<DboDesign> ReadDesign(std::istream& in);
void WriteDesign(const DboDesign& design, std::ostream& out);

// The rotation in degrees (0, 90, 180, 270) of a RotationT value and back.
int RotationDegrees(DboValue::RotationT rotation);

}  // namespace vaultlib
