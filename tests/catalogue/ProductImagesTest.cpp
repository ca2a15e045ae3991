// The product picture list: the thumbnail file as bytes, the rebuild from a catalogue, the
// start-up rule, and the faults a damaged file, a read-only catalogue or a stale index used to
// cause.

#include "CatalogueTestSupport.h"

#include "catalogue/CatalogueFiles.h"
#include "catalogue/ProductImages.h"
#include "platform/AppSettings.h"
#include "platform/SettingsStore.h"
#include "support/RecordingMessages.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Size of one encoded thumbnail entry. It is 54 header bytes followed by 37 rows of 152 bytes
// each, because a 50-pixel row of 3-byte pixels is 150 bytes, padded to a multiple of four: 54 +
// 5624 = 5678.
constexpr int kEntrySize = 54 + 152 * 37;

// Reads a little-endian 32-bit value from four bytes starting at at. Each byte goes through
// uint8_t first, so a char above 127 is not sign-extended into the upper bits. at + 3 must lie
// inside b.
std::uint32_t U32(const QByteArray& b, int at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// The 16-bit counterpart of U32, built from two bytes with the same unsigned cast; at + 1 must lie
// inside b.
int U16(const QByteArray& b, int at) {
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8;
}

// Overwrites four existing bytes with v, low byte first. The array is never grown, so at + 3 must
// already be inside it.
void SetU32(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Every pixel different, so a swapped channel, row or column shows.
QImage Gradient() {
    // With x up to 49 and y up to 36, the channels run from 0 to 245, from 0 to 252 and from 255
    // down to 170, so no value leaves 0..255.
    QImage image(kProductImageWidth, kProductImageHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 7, 255 - x - y));
    return image;
}

bool SameImage(const QImage& a, const QImage& b) {
    // Both sides are converted to RGB32 before comparing, so a decoded image held in another pixel
    // format still equals the same picture.
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Wraps the bytes in a read-only QBuffer so ReadProductBitmap is tried on memory rather than on a
// file; why, when given, receives the reason for a failure.
bool Decode(const QByteArray& bytes, QImage& image, QString* why = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadProductBitmap(buffer, image, why);
}

// Checks each header field against a 24-bit, uncompressed, bottom-up layout, then where the pixels
// and the padding sit, then that decoding, a generic reader and re-encoding all give back the same
// picture.
TEST(ProductBitmap, IsA24BitBottomUpBmpWrittenAndReadBackExactly) {
    const QImage image = Gradient();
    const QByteArray bytes = EncodeProductBitmap(image);
    ASSERT_EQ(bytes.size(), kEntrySize);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bytes, 2), std::uint32_t(kEntrySize)); // bfSize
    EXPECT_EQ(U32(bytes, 6), 0u);                        // reserved
    EXPECT_EQ(U32(bytes, 10), 54u);                      // bfOffBits
    EXPECT_EQ(U32(bytes, 14), 40u);                      // biSize
    // biWidth, the 50-pixel thumbnail width.
    EXPECT_EQ(U32(bytes, 18), 50u);
    EXPECT_EQ(U32(bytes, 22), 37u); // positive height: bottom-up
    // biPlanes at 26 and biBitCount at 28.
    EXPECT_EQ(U16(bytes, 26), 1);
    EXPECT_EQ(U16(bytes, 28), 24);
    EXPECT_EQ(U32(bytes, 30), 0u); // uncompressed
    // biSizeImage counts the padded rows: 152 * 37 = 5624.
    EXPECT_EQ(U32(bytes, 34), 152u * 37u);

    // The first row stored is the bottom row, blue-green-red, padded to 152 bytes with zeros.
    const QRgb bottomLeft = image.pixel(0, 36);
    EXPECT_EQ(std::uint8_t(bytes[54]), qBlue(bottomLeft));
    EXPECT_EQ(std::uint8_t(bytes[55]), qGreen(bottomLeft));
    EXPECT_EQ(std::uint8_t(bytes[56]), qRed(bottomLeft));
    const QRgb topRight = image.pixel(49, 0);
    // The top row is stored last, 36 rows after the first, and pixel 49 starts 147 bytes into it:
    // 54 + 5472 + 147 = 5673.
    const int top = 54 + 36 * 152 + 49 * 3;
    EXPECT_EQ(std::uint8_t(bytes[top]), qBlue(topRight));
    EXPECT_EQ(std::uint8_t(bytes[top + 2]), qRed(topRight));
    // Bytes 150 and 151 of the first stored row are the padding after 50 pixels of 3 bytes.
    EXPECT_EQ(bytes.mid(54 + 150, 2), QByteArray(2, '\0'));

    QImage back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_TRUE(SameImage(back, image));
    // Any BMP reader takes it as the same picture.
    EXPECT_TRUE(SameImage(QImage::fromData(bytes, "BMP"), image));
    // Writing what was read gives the same bytes.
    EXPECT_EQ(EncodeProductBitmap(back), bytes);
}

// Each case breaks exactly one rule of the layout. A rejection must give a reason and must leave
// the image null rather than half-filled.
TEST(ProductBitmap, RejectsEntriesWhoseSizesDoNotAddUp) {
    const QByteArray good = EncodeProductBitmap(Gradient());
    struct TCase {
        const char* name;
        QByteArray bytes;
    };
    // Copies good, so each case differs from a valid entry in one 32-bit field only.
    auto patched = [&](int at, std::uint32_t value) {
        QByteArray b = good;
        SetU32(b, at, value);
        return b;
    };
    // The 16-bit variant, used for the bit-count field at 28.
    auto patched16 = [&](int at, int value) {
        QByteArray b = good;
        b[at] = char(value & 0xFF);
        b[at + 1] = char(value >> 8);
        return b;
    };
    const TCase cases[] = {
        {"empty", QByteArray()},
        {"part of the file header", good.left(10)},
        {"headers only", good.left(54)},
        {"one byte short", good.left(kEntrySize - 1)},
        {"no BM", QByteArray("XY") + good.mid(2)},
        {"bfSize beyond the file", patched(2, 0xFFFFFFF0u)},
        {"bfSize too small", patched(2, 54)},
        {"pixels elsewhere", patched(10, 60)},
        {"other info header", patched(14, 108)},
        {"width 51", patched(18, 51)},
        {"height 38", patched(22, 38)},
        {"huge height", patched(22, 0x7FFFFFFF)},
        {"32 bits", patched16(28, 32)},
        {"8 bits", patched16(28, 8)},
        {"compressed", patched(30, 1)},
    };
    for (const TCase& c : cases) {
        QImage image;
        QString why;
        EXPECT_FALSE(Decode(c.bytes, image, &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        // A failed decode leaves no partial picture behind.
        EXPECT_TRUE(image.isNull()) << c.name;
    }
}

// A catalogue in memory with its folders and settings in a temporary folder.
class ProductImageListTest : public testing::Test {
protected:
    // Removed together with the fixture; every path below lies inside it.
    QTemporaryDir fDir;
    // The catalogue folder, where the list file TARV.img is kept; the picture folder; and the
    // folder of module scripts.
    QString fProducts, fImages, fModules;
    // Backed by Tarv.ini in the temporary folder. ColorRes() opens that file through a second
    // store, so values written here only show there after Sync.
    std::unique_ptr<TSettingsStore> fStore;
    TCatalogue fCatalogue;
    TRecordingReporter fReporter;
    TRecordingMessages fMessages;
    // Index of TEST.DAT in the catalogue's file list, given to each article that Add creates.
    int fFile = -1;
    // Filled by the progress callbacks that NewList installs; fMaximum stays -1 until Begin runs.
    int fBegins = 0, fSteps = 0, fEnds = 0, fMaximum = -1;
    QString fHint;

    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(fDir.isValid());
        fProducts = fDir.filePath("Katalog");
        fImages = fDir.filePath("IMAGES");
        fModules = fDir.filePath("MODULES");
        for (const QString& folder : {fProducts, fImages, fModules})
            ASSERT_TRUE(QDir().mkpath(folder));
        fStore = std::make_unique<TSettingsStore>(fDir.filePath("Tarv.ini"));
        // Registers TEST.DAT with the catalogue without writing it; the rebuild test checks that
        // the file never appears.
        fFile = fCatalogue.AddProductFile("TEST.DAT");
    }

    TProduct& Add(const QString& group, std::int32_t typ, const QString& number,
                  const QString& picture) {
        // Returns a reference to the catalogue's own article, so tests can check its ImageIndex
        // after a rebuild.
        TProduct& p = AddArticle(GroupNamed(fCatalogue, group), typ, number);
        p.ImageFileName.SetText(picture);
        p.FileListIndex = fFile;
        p.ImageIndex = 99; // stale: every article must be given its entry
        return p;
    }

    // 200 x 200: red top-left quarter, green elsewhere. A 50 x 37 cut is all red.
    void Picture(const QString& name) {
        // 200 x 200 is larger than the 50 x 37 thumbnail both ways. An unscaled cut from the
        // top-left lies wholly in the red quarter, while a scaled whole picture shows both
        // colours.
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(qRgb(0, 255, 0));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        // Saved as JPEG at quality 95, which is lossy; hence the tolerance of Near instead of
        // exact colours.
        ASSERT_TRUE(image.save(QDir(fImages).filePath(name), "JPG", 95));
    }

    // Defaults to 24 bits and a writable catalogue. Tests change single fields of the returned
    // copy before handing it to SetEnvironment.
    TProductImageEnvironment Environment(int depth = 24, bool readOnly = false) {
        TProductImageEnvironment env;
        env.Catalogue = &fCatalogue;
        env.Store = fStore.get();
        env.ProductPath = fProducts;
        env.ImagePath = fImages;
        env.ElementPath = fModules;
        env.ProductReadOnly = readOnly;
        env.ColorDepth = depth;
        env.Reporter = &fReporter;
        env.Messages = &fMessages;
        return env;
    }

    // A list as a fresh start has it, counting its rebuilds.
    std::unique_ptr<TProductImageList> NewList(int depth = 24, bool readOnly = false) {
        // The callbacks capture this, so the list must not outlive the fixture.
        auto list = std::make_unique<TProductImageList>();
        list->SetEnvironment(Environment(depth, readOnly));
        TImageRebuildProgress progress;
        progress.Begin = [this](const QString& hint, int maximum) {
            ++fBegins;
            fHint = hint;
            fMaximum = maximum;
        };
        progress.Step = [this](int) { ++fSteps; };
        progress.End = [this] { ++fEnds; };
        list->SetProgress(progress);
        return list;
    }

    // The list file lives in the catalogue folder, not in the picture folder.
    QString ImgFile() const { return QDir(fProducts).filePath("TARV.img"); }
    // Reads Tarv.ini afresh, so it shows what reached the disk; it gives nullopt while the key is
    // absent.
    std::optional<std::int64_t> ColorRes() const {
        return TSettingsStore(fDir.filePath("Tarv.ini"))
            .ReadInteger(kGeneralKey, QStringLiteral("ColorRes"));
    }
    static bool AllPixels(const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != colour) return false;
        return true;
    }
    // Allows up to 23 per channel, enough for JPEG loss and scaling.
    static bool Near(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
               std::abs(qBlue(a) - qBlue(b)) < 24;
    }
};

TEST_F(ProductImageListTest, RebuildGivesSharedPicturesOneEntryAndMissingOnesNone) {
    // Covers shared pictures, case-insensitive names, missing files, a folder named like a
    // picture, an unreadable file and module scripts in one rebuild.
    Picture("holz.jpg");
    Picture("schraube.jpg");
    ASSERT_TRUE(WriteBytes(QDir(fImages).filePath("kaputt.jpg"), "kein Bild"));
    // A directory with a picture's name must not count as a picture.
    ASSERT_TRUE(QDir(fImages).mkdir("ordner.jpg"));
    ASSERT_TRUE(WriteBytes(QDir(fModules).filePath("bank.mod"), "[Modul]\r\n"));

    TProduct& a = Add("Dielen", ptPaneel, "A", "holz.jpg");
    // Differs from holz.jpg only in letter case, and must share its entry.
    TProduct& b = Add("Dielen", ptPaneel, "B", "HOLZ.JPG");
    TProduct& none = Add("Dielen", ptPaneel, "N", "");
    TProduct& missing = Add("Dielen", ptPaneel, "M", "fehlt.jpg");
    TProduct& folder = Add("Dielen", ptPaneel, "O", "ordner.jpg");
    TProduct& screw = Add("Zubehör", ptSonstiges, "S", "schraube.jpg");
    // A profile board is cut like a panel and also shares entry 1.
    TProduct& c = Add("Zubehör", ptProfilholz, "C", "holz.jpg");
    TProduct& broken = Add("Zubehör", ptSonstiges, "K", "kaputt.jpg");
    // A module's name is its script in the module folder; with no drawer it stays white.
    TProduct& module = Add("Module", ptModul, "MO", "bank.mod");
    // A module looks its name up in the module folder, where holz.jpg does not exist.
    TProduct& misplaced = Add("Module", ptModul, "MX", "holz.jpg");

    auto list = NewList();
    ASSERT_TRUE(list->RebuildProductImageList());

    // Entries are numbered as pictures are first met: holz 1, schraube 2, kaputt 3, bank.mod 4.
    // Entry 0 is the empty picture.
    EXPECT_EQ(a.ImageIndex, 1);
    EXPECT_EQ(b.ImageIndex, 1);
    EXPECT_EQ(c.ImageIndex, 1);
    EXPECT_EQ(screw.ImageIndex, 2);
    EXPECT_EQ(broken.ImageIndex, 3);
    EXPECT_EQ(module.ImageIndex, 4);
    for (const TProduct* p : {&none, &missing, &folder, &misplaced})
        EXPECT_EQ(p->ImageIndex, 0) << qPrintable(p->ArtikelNr.Text());

    // The empty entry plus four pictures.
    ASSERT_EQ(list->Count(), 5);
    EXPECT_TRUE(SameImage(list->Image(0), EmptyProductImage()));
    // The empty entry has a grey one-pixel frame and a white inside.
    EXPECT_EQ(list->Image(0).pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(list->Image(0).pixel(25, 18), qRgb(255, 255, 255));
    // A board shows an unscaled cut of its surface, other articles the whole picture.
    EXPECT_TRUE(Near(list->Image(1).pixel(0, 0), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(list->Image(1).pixel(49, 36), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(list->Image(2).pixel(5, 5), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(list->Image(2).pixel(45, 33), qRgb(0, 255, 0)));
    // An unreadable file still gets an entry, left all white.
    EXPECT_TRUE(AllPixels(list->Image(3), qRgb(255, 255, 255)));
    EXPECT_TRUE(AllPixels(list->Image(4), qRgb(255, 255, 255)));

    // The file holds exactly the list, entry after entry.
    EXPECT_EQ(QFileInfo(ImgFile()).size(), 5 * kEntrySize);
    std::vector<QImage> read;
    ASSERT_TRUE(ReadProductImageFile(ImgFile(), read));
    ASSERT_EQ(read.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(SameImage(read[size_t(i)], list->Image(i))) << i;

    // The depth went into the settings; the catalogue files are not the rebuild's business.
    EXPECT_FALSE(QFileInfo::exists(QDir(fProducts).filePath("TEST.DAT")));
    EXPECT_TRUE(fReporter.Errors.empty());
    EXPECT_EQ(ColorRes(), 24);

    EXPECT_EQ(fBegins, 1);
    EXPECT_EQ(fHint, QStringLiteral("Produktbilder komprimieren."));
    // Three steps for this catalogue, whose articles sit in three groups.
    EXPECT_EQ(fMaximum, 3);
    EXPECT_EQ(fSteps, 3);
    EXPECT_EQ(fEnds, 1);
}

TEST_F(ProductImageListTest, ModuleDrawerPaintsTheModuleEntry) {
    // Two scripts exist, so both modules are drawn; only the drawer decides which one fails.
    ASSERT_TRUE(WriteBytes(QDir(fModules).filePath("bank.mod"), "[Modul]\r\n"));
    ASSERT_TRUE(WriteBytes(QDir(fModules).filePath("kaputt.mod"), "[Modul]\r\n"));
    TProduct& module = Add("Module", ptModul, "MO", "bank.mod");
    TProduct& failing = Add("Module", ptModul, "MF", "kaputt.mod");
    auto list = NewList();
    QStringList scripts;
    list->SetModuleDrawer(
        [&](QPainter& painter, const QSize& size, const TProduct& p, const QString& script) {
            scripts << QFileInfo(script).fileName();
            // Matched by identity, so only the article named MF throws.
            if (&p == &failing) throw std::runtime_error("Modul nicht lesbar");
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::blue);
        });
    ASSERT_TRUE(list->RebuildProductImageList());
    // Both scripts are handed to the drawer, in article order, and the rebuild still succeeds.
    EXPECT_EQ(scripts, (QStringList{"bank.mod", "kaputt.mod"}));
    ASSERT_EQ(list->Count(), 3);
    EXPECT_TRUE(AllPixels(list->Image(module.ImageIndex), qRgb(0, 0, 255)));
    // A drawing error leaves the module its white entry.
    EXPECT_EQ(failing.ImageIndex, 2);
    EXPECT_TRUE(AllPixels(list->Image(2), qRgb(255, 255, 255)));
}

TEST_F(ProductImageListTest, AFailingRebuildNeverLeavesTheWindowDisabled) {
    Picture("holz.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    auto list = NewList();
    // Begin disables and End re-enables the window; Step throws on its first call only.
    TImageRebuildProgress progress;
    bool disabled = false;
    int calls = 0;
    progress.Begin = [&](const QString&, int) { disabled = true; };
    progress.Step = [&](int) {
        if (++calls == 1) throw std::runtime_error("Fortschrittsanzeige fehlgeschlagen");
    };
    progress.End = [&] { disabled = false; };
    list->SetProgress(progress);
    // The exception reaches the caller, but End must already have run.
    EXPECT_THROW(list->RebuildProductImageList(), std::runtime_error);
    EXPECT_FALSE(disabled);
    // Nothing is left half-running: the command can rebuild again.
    EXPECT_TRUE(list->RebuildProductImageList());
    EXPECT_FALSE(disabled);
    EXPECT_EQ(list->Count(), 2);
}

// The catalogue files change only when the user asks for the rebuild: a start-up rebuild
// leaves them as they are (a stream catalogue stays one), and every later start derives the
// same indexes from the catalogue and the pictures, whatever the files hold.
TEST_F(ProductImageListTest, IndexesAreDerivedAtLoadAndWrittenOnlyWhenAsked) {
    Picture("holz.jpg");
    Picture("schraube.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    Add("Dielen", ptPaneel, "M", "fehlt.jpg");
    Add("Zubehör", ptSonstiges, "S", "schraube.jpg");
    Add("Zubehör", ptProfilholz, "C", "holz.jpg");
    SaveProducts(fCatalogue, fProducts, fReporter); // every index a stale 99
    const QString dat = QDir(fProducts).filePath("TEST.DAT");
    const QByteArray before = ReadBytes(dat);

    // NewList's Begin counts this rebuild; fBegins is reset at 361 before the load is checked.
    ASSERT_TRUE(NewList()->RebuildProductImageList());
    EXPECT_EQ(ReadBytes(dat), before);

    TCatalogue reloaded;
    LoadProducts(reloaded, fProducts, fReporter);
    // The reloaded catalogue still holds 99, proof that the rebuild left TEST.DAT alone.
    ASSERT_EQ(reloaded.FindProduct("S")->ImageIndex, 99);
    // Built by hand so its environment can point at the reloaded catalogue.
    auto list = std::make_unique<TProductImageList>();
    TProductImageEnvironment env = Environment();
    env.Catalogue = &reloaded;
    list->SetEnvironment(env);
    fBegins = 0;
    ASSERT_TRUE(list->LoadProductImageList());
    EXPECT_EQ(fBegins, 0) << "loaded, not rebuilt";
    // Derived from catalogue order and picture names: holz is 1 for both boards, schraube 2, and
    // the missing picture 0.
    EXPECT_EQ(reloaded.FindProduct("A")->ImageIndex, 1);
    EXPECT_EQ(reloaded.FindProduct("C")->ImageIndex, 1);
    EXPECT_EQ(reloaded.FindProduct("S")->ImageIndex, 2);
    EXPECT_EQ(reloaded.FindProduct("M")->ImageIndex, 0);

    // A file made for another catalogue (another number of pictures) is built anew.
    Add("Zubehör", ptSonstiges, "Z", "zwei.jpg");
    Picture("zwei.jpg");
    auto other = NewList();
    ASSERT_TRUE(other->LoadProductImageList());
    EXPECT_EQ(fBegins, 1);
    EXPECT_EQ(other->Count(), 4);

    // The user's rebuild writes the indexes into the catalogue.
    ASSERT_TRUE(NewList()->RebuildProductImageList(true));
    TCatalogue written;
    LoadProducts(written, fProducts, fReporter);
    EXPECT_EQ(written.FindProduct("S")->ImageIndex, 2);
    EXPECT_EQ(written.FindProduct("Z")->ImageIndex, 3);
    EXPECT_TRUE(fReporter.Errors.empty());
}

TEST_F(ProductImageListTest, ReadOnlyCatalogueKeepsItsFilesAndTheIndexesInMemory) {
    Picture("holz.jpg");
    TProduct& a = Add("Dielen", ptPaneel, "A", "holz.jpg");
    SaveProducts(fCatalogue, fProducts, fReporter);
    const QByteArray before = ReadBytes(QDir(fProducts).filePath("TEST.DAT"));
    ASSERT_FALSE(before.isEmpty());

    auto list = NewList(24, true);
    ASSERT_TRUE(list->RebuildProductImageList());
    EXPECT_EQ(a.ImageIndex, 1);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(ReadBytes(QDir(fProducts).filePath("TEST.DAT")), before);
    // A read-only catalogue gets no list file; the entries exist only in memory.
    EXPECT_FALSE(QFileInfo::exists(ImgFile()));
    // End still runs exactly once.
    EXPECT_EQ(fEnds, 1);
}

TEST_F(ProductImageListTest, DamagedFileFailsCleanlyAndRebuildsOncePerRun) {
    Picture("holz.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    ASSERT_TRUE(NewList()->RebuildProductImageList());
    const QByteArray whole = ReadBytes(ImgFile());
    ASSERT_EQ(whole.size(), 2 * kEntrySize);

    // Cut inside the second entry's pixels, and inside its headers.
    for (const int length : {2 * kEntrySize - 100, kEntrySize + 20, 0}) {
        SCOPED_TRACE(length);
        // Reset for each length; every NewList starts a fresh run.
        fBegins = fEnds = 0;
        ASSERT_TRUE(WriteBytes(ImgFile(), whole.left(length)));
        std::vector<QImage> read;
        QString why;
        EXPECT_FALSE(ReadProductImageFile(ImgFile(), read, &why));
        EXPECT_TRUE(read.empty());
        EXPECT_FALSE(why.isEmpty());

        // The next start: the load rebuilds once and the file is whole again.
        auto list = NewList();
        EXPECT_TRUE(list->LoadProductImageList());
        EXPECT_EQ(fBegins, 1);
        EXPECT_EQ(fEnds, 1);
        EXPECT_EQ(list->Count(), 2);
        // The rebuild writes the very same bytes again, so the encoding depends only on catalogue
        // and pictures.
        EXPECT_EQ(ReadBytes(ImgFile()), whole);

        // Damaged again in the same run: no second rebuild, colour boxes instead.
        ASSERT_TRUE(WriteBytes(ImgFile(), whole.left(length)));
        // This list has already rebuilt once, so the load now fails and leaves the list empty.
        EXPECT_FALSE(list->LoadProductImageList());
        EXPECT_EQ(fBegins, 1);
        EXPECT_EQ(list->Count(), 0);
        // With no entries, every index gets a colour box filled with the colour passed in.
        EXPECT_EQ(list->Thumbnail(1, RGBColor(0, 0, 255)).pixel(25, 18), qRgb(0, 0, 255));
    }
}

TEST_F(ProductImageListTest, AFileTooLargeOrEndlessCountsAsDamaged) {
    Picture("holz.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    // Entries all through, one byte beyond the limit; sparse, so it costs no disk space.
    {
        QFile file(ImgFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(EncodeProductBitmap(Gradient())) == kEntrySize);
        // 128 MiB plus one byte; everything after the first entry reads as zeros.
        ASSERT_TRUE(file.resize((qint64(128) << 20) + 1));
    }
    std::vector<QImage> read;
    QString why;
    EXPECT_FALSE(ReadProductImageFile(ImgFile(), read, &why));
    EXPECT_EQ(why, QStringLiteral("Die Datei ist größer als 128 MB."));
    EXPECT_TRUE(read.empty());
    // The start rebuilds it.
    auto list = NewList();
    EXPECT_TRUE(list->LoadProductImageList());
    EXPECT_EQ(fBegins, 1);
    // Rebuilt to its proper two entries.
    EXPECT_EQ(QFileInfo(ImgFile()).size(), 2 * kEntrySize);

    // A link to an endless device is no picture list either.
    ASSERT_TRUE(QFile::remove(ImgFile()));
    // Needs /dev/zero; on a system without it the test fails here.
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/dev/zero")) &&
                QFile::link(QStringLiteral("/dev/zero"), ImgFile()));
    EXPECT_FALSE(ReadProductImageFile(ImgFile(), read, &why));
    EXPECT_TRUE(read.empty());
    // No second rebuild in this run.
    EXPECT_FALSE(list->LoadProductImageList()); // no second rebuild in this run
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ProductImageListTest, FolderThatCannotHoldTheFileDoesNotLoop) {
    Picture("holz.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    auto list = NewList();
    TProductImageEnvironment env = Environment();
    // The list file cannot be written under a path that does not exist.
    env.ProductPath = fDir.filePath("gibtsnicht/auch/nicht"); // never created
    list->SetEnvironment(env);
    // The rebuild succeeds in memory even though the file could not be written.
    EXPECT_TRUE(list->LoadProductImageList()); // rebuilt in memory
    // The second load finds no file and does not rebuild again.
    EXPECT_FALSE(list->LoadProductImageList());
    EXPECT_EQ(fBegins, 1);
    EXPECT_EQ(fEnds, 1);
    // The indexes and a file could not be kept together: the next start tries again.
    EXPECT_EQ(ColorRes(), 0);
}

TEST_F(ProductImageListTest, StartUpRebuildsOnlyForAMissingFileOrAnotherDepth) {
    Picture("holz.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    ASSERT_TRUE(NewList()->RebuildProductImageList());
    const QByteArray file = ReadBytes(ImgFile());

    struct TCase {
        const char* name;
        int depth;
        std::optional<int> colorRes; // none: not in the store
        bool fileThere;
        bool rebuilds;
        int entries;
        std::optional<int> colorResAfter;
    };
    // At 8 bits the list is never built: it has no entries, and ColorRes keeps its value.
    const TCase cases[] = {
        {"same depth, file there", 24, 24, true, false, 2, 24},
        {"ColorRes missing: taken as current", 24, std::nullopt, true, false, 2, 24},
        {"file missing", 24, 24, false, true, 2, 24},
        {"built for another depth", 24, 15, true, true, 2, 24},
        {"forced by a picture change", 24, 0, true, true, 2, 24},
        {"256 colours: never", 8, 24, false, false, 0, 24},
        {"256 colours, other depth: never", 8, 24, true, false, 0, 24},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fBegins = 0;
        // The key is written or removed, then synced, so that ColorRes() sees the same state.
        if (c.colorRes)
            fStore->WriteInteger(kGeneralKey, "ColorRes", *c.colorRes);
        else
            fStore->DeleteValue(kGeneralKey, "ColorRes");
        fStore->Sync();
        if (c.fileThere)
            ASSERT_TRUE(WriteBytes(ImgFile(), file));
        else
            QFile::remove(ImgFile());

        auto list = NewList(c.depth);
        // The start-up entry point, which chooses between loading the file and rebuilding it.
        list->InitProductImageList();
        EXPECT_EQ(fBegins, c.rebuilds ? 1 : 0);
        EXPECT_EQ(list->Count(), c.entries);
        EXPECT_EQ(ColorRes(), c.colorResAfter);
    }
}

TEST_F(ProductImageListTest, PictureChangeWarnsOnceAndForcesTheNextRebuild) {
    QStringList& shown = fMessages.Messages;
    struct TCase {
        const char* oldName;
        const char* newName;
        bool warns;
    };
    // Only a-z are compared without regard to case.
    const TCase cases[] = {
        {"holz.jpg", "HOLZ.JPG", false},
        {"holz.jpg", "eiche.jpg", true},
        {"bäume.jpg", "BÄUME.JPG", true},
        {"", "neu.jpg", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.newName);
        shown.clear();
        // Starts each case at 24 so that a reset to 0 shows.
        fStore->WriteInteger(kGeneralKey, "ColorRes", 24);
        fStore->Sync();
        auto list = NewList();
        EXPECT_EQ(list->CheckImageRebuild(c.oldName, c.newName), c.warns);
        // A warning sets ColorRes to 0, which forces a rebuild at the next start.
        EXPECT_EQ(ColorRes(), c.warns ? 0 : 24);
        // The warning does not come back before the next rebuild.
        if (c.warns) {
            // A second, different change on the same list stays silent.
            EXPECT_FALSE(list->CheckImageRebuild("a.jpg", "b.jpg"));
        }
        EXPECT_EQ(shown, c.warns ? QStringList{ImageRebuildWarningText()} : QStringList{});
    }
    EXPECT_EQ(ImageRebuildWarningText(),
              QStringLiteral("Änderungen an Artikelbildern stehen in den Auswahldialogen\r"
                             "erst beim nächsten Programmstart zur Verfügung."));
}

TEST_F(ProductImageListTest, ThumbnailIsTheEntryOnlyForAValidIndexAboveEightBits) {
    Picture("holz.jpg");
    Add("Dielen", ptPaneel, "A", "holz.jpg");
    const TColor blue = RGBColor(0, 0, 255);
    struct TCase {
        int depth;
        std::int32_t index;
        bool entry;
    };
    const TCase cases[] = {
        {24, 1, true},   {24, 0, false}, {24, 2, false}, {24, 99, false},
        {24, -1, false}, {15, 1, true},  {8, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bit, index " << c.index);
        auto list = NewList(c.depth);
        ASSERT_TRUE(list->RebuildProductImageList());
        ASSERT_EQ(list->Count(), 2);
        const QImage thumb = list->Thumbnail(c.index, blue);
        // A thumbnail is 50 x 37 whether or not it comes from an entry.
        ASSERT_EQ(thumb.size(), QSize(50, 37));
        if (c.entry) {
            EXPECT_TRUE(SameImage(thumb, list->Image(c.index)));
        } else {
            EXPECT_EQ(thumb.pixel(25, 18), qRgb(0, 0, 255));
            EXPECT_EQ(thumb.pixel(0, 0), qRgb(128, 128, 128));
            EXPECT_EQ(thumb.pixel(49, 36), qRgb(128, 128, 128));
            // The grey frame is one pixel wide; (1, 1) already has the fill colour.
            EXPECT_EQ(thumb.pixel(1, 1), qRgb(0, 0, 255));
        }
    }
}

} // namespace
