#include "FolderEntries.h"

#include "common/FileWrite.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "common/Text1252.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

TEST(Format, FillsPlaceholdersInOrder) {
    struct Case {
        const char* Text;
        std::initializer_list<std::string_view> Args;
        const char* Expected;
    };
    const Case Cases[] = {
        {"Class %s not found", {"TFoo"}, "Class TFoo not found"},
        {"Error reading %s%s%s: %s",
         {"TQRepBarcode", ".", "Foo", "x"},
         "Error reading TQRepBarcode.Foo: x"},
        {"List index out of bounds (%d)", {"7"}, "List index out of bounds (7)"},
        {"100%% %s", {"done"}, "100% done"},
        {"%s and %s", {"one"}, "one and %s"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Format(C.Text, C.Args), C.Expected) << C.Text;
}

TEST(Rounding, HalvesGoToEven) {
    // Hand-computed: banker's rounding of the halves, ordinary rounding elsewhere; beyond the
    // 32-bit range (2147483647) or a Limit the result is capped, and not a number gives 0.
    constexpr long double Inf = std::numeric_limits<long double>::infinity();
    const struct {
        long double Value;
        std::optional<std::int32_t> Limit; // ClampedPixels; none: RoundToInt
        std::int32_t Expected;
    } Cases[] = {
        {0.5L, {}, 0},
        {1.5L, {}, 2},
        {2.5L, {}, 2},
        {-0.5L, {}, 0},
        {-1.5L, {}, -2},
        {793.7007L, {}, 794},
        {1122.5L, {}, 1122},
        {2147483646.5L, {}, 2147483646},
        {2147483647.5L, {}, 2147483647},
        {-2147483648.5L, {}, -2147483648},
        {1e30L, {}, 2147483647},
        {-Inf, {}, -2147483648},
        {std::nanl(""), {}, 0},
        {2.5L, 100, 2},
        {-99.5L, 100, -100},
        {100.4L, 100, 100},
        {1e30L, 16777215, 16777215},
        {Inf, 1 << 28, 268435456},
        {-Inf, 16777215, -16777215},
        {std::nanl(""), 16777215, 0},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(C.Limit ? ClampedPixels(C.Value, *C.Limit) : RoundToInt(C.Value), C.Expected)
            << static_cast<double>(C.Value);
}

TEST(Text1252, RoundTripsEveryByteAndMapsTheHighRange) {
    std::string All;
    for (int I = 0; I < 256; ++I)
        All += static_cast<char>(I);
    EXPECT_EQ(ToCp1252(FromCp1252(All)), All);
    // Windows-1252 chart: 0x80 is the euro sign, 0x9F is Y with diaeresis, 0xE9 is e acute.
    EXPECT_EQ(FromCp1252("\x80\x9F\xE9"), QString::fromUtf8("\u20AC\u0178\u00E9"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("\u20AC \u4E2D")), "\x80 ?");
}

// A set of files put in place together: committed, every new file has its name and the files to
// remove are gone; a folder in the way of the second name, a file to remove that is no longer
// there (the last step), or a set dropped before Commit leave the folder as it was, the replaced
// file's bytes and permissions included, with no temporary file.
TEST(WholeFileSet, PutsEveryFileInPlaceOrNone) {
    const struct {
        const char* Name;
        const char* Folder; // made after the files are written, before Commit
        const char* Remove;
        bool Commit;
        const char* Error; // the end of the message; none when Commit succeeds
        QStringList After;
    } Cases[] = {
        {"committed", nullptr, "s", true, nullptr, {"a=new a", "b=new b", "c=new c"}},
        {"a folder in the way",
         "b",
         "s",
         true,
         "/b\". Is a directory",
         {"a=old a", "b/", "c=old c", "s=old s"}},
        {"a file to remove is gone",
         nullptr,
         "gone",
         true,
         "/gone\". No such file or directory",
         {"a=old a", "c=old c", "s=old s"}},
        {"dropped", nullptr, "s", false, nullptr, {"a=old a", "c=old c", "s=old s"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QTemporaryDir Dir;
        for (const char* Name : {"a", "c", "s"}) {
            QFile Old(Dir.filePath(QLatin1String(Name)));
            ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
            Old.write(QByteArray("old ") + Name);
        }
        const QFileDevice::Permissions Private = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile::setPermissions(Dir.filePath(QStringLiteral("a")), Private);
        {
            TWholeFileSet Files;
            for (const char* Name : {"a", "b", "c"})
                Files.Add(Dir.filePath(QLatin1String(Name)), QByteArray("new ") + Name);
            Files.Remove(Dir.filePath(QLatin1String(Case.Remove)));
            if (Case.Folder != nullptr) {
                ASSERT_TRUE(QDir(Dir.path()).mkdir(QLatin1String(Case.Folder)));
            }
            try {
                if (Case.Commit)
                    Files.Commit();
                EXPECT_EQ(Case.Error, nullptr);
            } catch (const TException& Error) {
                ASSERT_NE(Case.Error, nullptr) << Error.what();
                EXPECT_TRUE(std::string_view(Error.what()).ends_with(Case.Error)) << Error.what();
            }
        }
        EXPECT_EQ(FolderEntries(Dir.path()), Case.After);
        EXPECT_EQ(QFile::permissions(Dir.filePath(QStringLiteral("a"))) &
                      (Private | QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  Private);
    }
}
