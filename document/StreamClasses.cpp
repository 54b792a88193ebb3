/*
 * Keeps a process-wide table of stream classes and supplies the one class this program writes, the
 * barcode item. The barcode class forwards each stream operation to the generic property-table
 * functions over the barcode item's table. Readers find a class by name in the table, while
 * writers pick a class through StreamClassOf, which does not consult the table.
 */
#include "document/StreamClasses.h"

#include "document/BarcodeItemProperties.h"
#include "document/TBarcodeItem.h"

#include <algorithm>
#include <vector>

namespace {

// A function-local static is built on first use, so registrations during start-up find it ready;
// it does not own the classes it points to.
std::vector<const TStreamClass*>& Registry() {
    static std::vector<const TStreamClass*> Classes;
    return Classes;
}

class TBarcodeItemClass final : public TStreamClass {
public:
    std::string_view StreamName() const override { return BarcodeStreamName; }
    std::unique_ptr<TPrintable> Create() const override { return std::make_unique<TBarcodeItem>(); }
    bool IsClassOf(const TPrintable& Item) const override {
        return dynamic_cast<const TBarcodeItem*>(&Item) != nullptr;
    }
    void WriteProperties(TWriter& Writer, const TPrintable& Item) const override {
        ::WriteProperties(Writer, static_cast<const TBarcodeItem&>(Item), BarcodeItemProperties());
    }
    void ReadProperty(TReader& Reader, TPrintable& Item, std::string_view Path) const override {
        ::ReadProperty(Reader, static_cast<TBarcodeItem&>(Item), BarcodeItemProperties(), Path);
    }
    std::optional<TPropertyType> PropertyType(std::string_view Path) const override {
        return FindPropertyType(BarcodeItemProperties(), Path);
    }
    std::string_view RejectedPath(std::span<const std::string_view> Paths) const override {
        return RejectedBarcodePath(Paths);
    }
};

} // namespace

const TStreamClass& BarcodeItemClass() {
    static const TBarcodeItemClass Class;
    return Class;
}

const TStreamClass* StreamClassOf(const TPrintable& Item) {
    const TStreamClass& Barcode = BarcodeItemClass();
    return Barcode.IsClassOf(Item) ? &Barcode : nullptr;
}

// A class registered twice keeps one entry.
void RegisterStreamClass(const TStreamClass& Class) {
    if (std::find(Registry().begin(), Registry().end(), &Class) == Registry().end())
        Registry().push_back(&Class);
}

void UnregisterStreamClass(const TStreamClass& Class) {
    std::erase(Registry(), &Class);
}

const TStreamClass* FindStreamClass(std::string_view Name) {
    // Registration order decides which class wins when two names compare equal.
    for (const TStreamClass* Class : Registry())
        if (SameName(Class->StreamName(), Name))
            return Class;
    return nullptr;
}
