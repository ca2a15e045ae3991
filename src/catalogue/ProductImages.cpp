/*
 * Keeps the article thumbnail list: one fixed-size entry per distinct picture, with entry 0 the
 * empty framed box. The list is stored as consecutive uncompressed 24-bit BMP records in one file.
 * AssignImageIndexes walks the catalogue and gives each article the index of its picture, sharing
 * one index among articles that name the same file. RebuildProductImageList draws every entry,
 * writes the file and records the colour depth under ColorRes. At start-up, InitProductImageList
 * rebuilds when the file is missing or the recorded depth differs, and loads it otherwise. Loading
 * falls back to a single rebuild when the entry count does not fit the catalogue.
 * CheckImageRebuild clears ColorRes so the next start rebuilds.
 */
#include "catalogue/ProductImages.h"

#include "catalogue/CatalogueFiles.h"
#include "catalogue/JPGImages.h"
#include "catalogue/Products.h"
#include "platform/AppSettings.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "platform/TextFields.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>

#include <optional>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeaderSize = kFileHeaderSize + kInfoHeaderSize;
// BMP rows are padded to a multiple of 4 bytes. For example, a width of 50 pixels gives 150 bytes,
// rounded up to 152.
constexpr int kRowBytes = (kProductImageWidth * 3 + 3) & ~3;
constexpr int kPixelBytes = kRowBytes * kProductImageHeight;
// Over 20 000 entries, far more pictures than a catalogue has; a larger file, or a link to an
// endless device, is damaged and rebuilt.
constexpr qint64 kMaxImageFileBytes = qint64(128) << 20;

const QString kColorRes = QStringLiteral("ColorRes");

// Values are stored little-endian, low byte first, as BMP headers require.
void PutU16(QByteArray& bytes, int at, std::uint32_t value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

void PutU32(QByteArray& bytes, int at, std::uint32_t value) {
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

std::uint32_t GetU16(const QByteArray& bytes, int at) {
    return std::uint32_t(std::uint8_t(bytes[at])) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8);
}

std::uint32_t GetU32(const QByteArray& bytes, int at) {
    return GetU16(bytes, at) | (GetU16(bytes, at + 2) << 16);
}

std::int32_t GetI32(const QByteArray& bytes, int at) {
    return static_cast<std::int32_t>(GetU32(bytes, at));
}

bool Fail(QString* Error, const QString& why) {
    if (Error) *Error = why;
    return false;
}

// The box is filled, then a one-pixel frame is drawn along all four borders.
QImage FramedBox(TColor fill) {
    QImage image(kProductImageWidth, kProductImageHeight, QImage::Format_RGB32);
    image.fill(ToQColor(fill));
    const QRgb frame = ToQColor(kProductImageFrameColor).rgb();
    for (int x = 0; x < kProductImageWidth; ++x) {
        image.setPixel(x, 0, frame);
        image.setPixel(x, kProductImageHeight - 1, frame);
    }
    for (int y = 0; y < kProductImageHeight; ++y) {
        image.setPixel(0, y, frame);
        image.setPixel(kProductImageWidth - 1, y, frame);
    }
    return image;
}

// End of the progress whatever way the rebuild leaves: the window is never left disabled.
class TProgressScope {
public:
    TProgressScope(const TImageRebuildProgress& progress, int maximum) : fProgress(progress) {
        if (fProgress.Begin) fProgress.Begin(ImageRebuildHintText(), maximum);
    }
    ~TProgressScope() {
        if (fProgress.End) fProgress.End();
    }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;
    // Each progress callback is optional and is skipped when unset.
    void Step(int position) const {
        if (fProgress.Step) fProgress.Step(position);
    }

private:
    const TImageRebuildProgress& fProgress;
};

class TFlagScope {
public:
    // The flag stays set for the lifetime of the scope. RebuildProductImageList uses it to refuse
    // a nested rebuild.
    explicit TFlagScope(bool& flag) : fFlag(flag) { fFlag = true; }
    ~TFlagScope() { fFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& fFlag;
};

// Passes every error on and remembers that there was one.
class TCountingReporter : public TCatalogueReporter {
public:
    explicit TCountingReporter(TCatalogueReporter& target) : fTarget(target) {}
    void ShowError(const TCatalogueError& error) override {
        ++Count;
        fTarget.ShowError(error);
    }
    TErrorAnswer AskAbortIgnore(const TCatalogueError& error) override {
        ++Count;
        return fTarget.AskAbortIgnore(error);
    }
    int Count = 0;

private:
    TCatalogueReporter& fTarget;
};

bool IsBoardType(std::int32_t typ) {
    // This relies on the board type codes forming one contiguous range from ptProfilholz to
    // ptParkett, both included.
    return typ >= ptProfilholz && typ <= ptParkett;
}

// The entry as the screen shows it: a high-colour screen keeps 5 bits per channel.
QImage AtDepth(const QImage& image, int depth) {
    // Only depths 9 to 15 are reduced through RGB555 and widened back. At 16 bits and above the
    // entry stays unchanged.
    if (depth > 8 && depth <= 15)
        return image.convertToFormat(QImage::Format_RGB555).convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

QImage EmptyProductImage() {
    return FramedBox(RGBColor(255, 255, 255));
}

QImage ColorProductImage(TColor Color) {
    return FramedBox(Color);
}

// The output always has the full entry size. Pixels beyond the given image are white and a larger
// image is cropped. Rows are written bottom-up in blue-green-red order, and the padding bytes stay
// zero from the initial fill.
QByteArray EncodeProductBitmap(const QImage& Image) {
    const QImage image = Image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes(kHeaderSize + kPixelBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, std::uint32_t(bytes.size())); // bfSize
    PutU32(bytes, 10, kHeaderSize);                // bfOffBits
    PutU32(bytes, 14, kInfoHeaderSize);            // biSize
    PutU32(bytes, 18, kProductImageWidth);
    PutU32(bytes, 22, kProductImageHeight); // positive: bottom-up
    PutU16(bytes, 26, 1);                   // planes
    PutU16(bytes, 28, 24);                  // bits per pixel
    PutU32(bytes, 30, 0);                   // BI_RGB
    PutU32(bytes, 34, kPixelBytes);
    for (int row = 0; row < kProductImageHeight; ++row) {
        const int y = kProductImageHeight - 1 - row;
        int at = kHeaderSize + row * kRowBytes;
        for (int x = 0; x < kProductImageWidth; ++x) {
            const QRgb pixel =
                x < image.width() && y < image.height() ? image.pixel(x, y) : qRgb(255, 255, 255);
            bytes[at++] = char(qBlue(pixel));
            bytes[at++] = char(qGreen(pixel));
            bytes[at++] = char(qRed(pixel));
        }
    }
    return bytes;
}

// Reads one entry at the device's current position. It accepts only the exact layout
// EncodeProductBitmap writes, except that a negative height is allowed for top-down rows. On
// failure, Image is left unchanged, though the device may already have moved past the header.
bool ReadProductBitmap(QIODevice& Device, QImage& Image, QString* Error) {
    const qint64 left = Device.size() - Device.pos();
    if (left < kHeaderSize) return Fail(Error, QStringLiteral("Eintrag unvollständig"));
    const QByteArray header = Device.read(kHeaderSize);
    if (header.size() != kHeaderSize) return Fail(Error, QStringLiteral("Eintrag nicht lesbar"));
    if (header[0] != 'B' || header[1] != 'M') return Fail(Error, QStringLiteral("keine Bitmap"));
    const std::uint32_t fileSize = GetU32(header, 2);
    const std::uint32_t offBits = GetU32(header, 10);
    const std::uint32_t infoSize = GetU32(header, 14);
    const std::int32_t width = GetI32(header, 18);
    const std::int32_t height = GetI32(header, 22);
    const std::uint32_t planes = GetU16(header, 26);
    const std::uint32_t bits = GetU16(header, 28);
    const std::uint32_t compression = GetU32(header, 30);
    if (infoSize != kInfoHeaderSize || planes != 1 || bits != 24 || compression != 0)
        return Fail(Error, QStringLiteral("Bitmapformat nicht unterstützt"));
    if (width != kProductImageWidth ||
        (height != kProductImageHeight && height != -kProductImageHeight))
        return Fail(Error, QStringLiteral("Bildgröße %1 x %2").arg(width).arg(height));
    // Every size announced must agree with the layout and with what the file still holds.
    if (offBits != kHeaderSize || fileSize != std::uint32_t(kHeaderSize + kPixelBytes))
        return Fail(Error, QStringLiteral("Größenangaben stimmen nicht"));
    // Checking what remains before the read keeps a truncated last entry from being read short.
    if (left < qint64(fileSize)) return Fail(Error, QStringLiteral("Eintrag abgeschnitten"));
    const QByteArray pixels = Device.read(kPixelBytes);
    if (pixels.size() != kPixelBytes) return Fail(Error, QStringLiteral("Eintrag abgeschnitten"));

    QImage image(kProductImageWidth, kProductImageHeight, QImage::Format_RGB32);
    for (int row = 0; row < kProductImageHeight; ++row) {
        // A positive height stores the bottom row first, so row 0 of the file lands on the image's
        // last line.
        const int y = height > 0 ? kProductImageHeight - 1 - row : row;
        const char* p = pixels.constData() + row * kRowBytes;
        for (int x = 0; x < kProductImageWidth; ++x, p += 3)
            image.setPixel(x, y, qRgb(std::uint8_t(p[2]), std::uint8_t(p[1]), std::uint8_t(p[0])));
    }
    Image = image;
    return true;
}

bool WriteProductImageFile(const QString& Path, const std::vector<QImage>& Images) {
    // The error string parameter is not used. Any short write makes the result false.
    return WriteFileAtomically(Path, [&](QIODevice& Device, QString*) {
        for (const QImage& image : Images) {
            const QByteArray bytes = EncodeProductBitmap(image);
            if (Device.write(bytes) != bytes.size()) return false;
        }
        return true;
    });
}

// The file is read in full, with the size bounded, and then parsed entry by entry until its end.
// One bad entry fails the whole file, leaving Images empty, and the message names the failing
// entry's index.
bool ReadProductImageFile(const QString& Path, std::vector<QImage>& Images, QString* Error) {
    Images.clear();
    if (!QFileInfo(Path).isFile()) return Fail(Error, QStringLiteral("Datei fehlt"));
    QString unread;
    std::optional<QByteArray> bytes = ReadFileBounded(Path, kMaxImageFileBytes, &unread);
    if (!bytes) return Fail(Error, unread);
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    std::vector<QImage> read;
    while (!file.atEnd()) {
        QImage image;
        QString why;
        if (!ReadProductBitmap(file, image, &why))
            return Fail(Error, QStringLiteral("Eintrag %1: %2").arg(read.size()).arg(why));
        read.push_back(std::move(image));
    }
    // Entry 0 always exists: an empty file is damaged.
    if (read.empty()) return Fail(Error, QStringLiteral("Datei leer"));
    Images = std::move(read);
    return true;
}

// Without a GUI application, for example in a console run, a depth of 24 is assumed.
int CurrentColorDepth() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return NormalizedColorDepth(screen->depth());
    return 24;
}

QString ImageRebuildWarningText() {
    return QStringLiteral("Änderungen an Artikelbildern stehen in den Auswahldialogen\r"
                          "erst beim nächsten Programmstart zur Verfügung.");
}

QString ImageRebuildHintText() {
    return QStringLiteral("Produktbilder komprimieren.");
}

// ---------------------------------------------------------------------------------------------
// TProductImageList

TProductImageList::TProductImageList() = default;
TProductImageList::~TProductImageList() = default;

void TProductImageList::SetEnvironment(const TProductImageEnvironment& Environment) {
    fEnv = Environment;
    // The depth is normalised once here, so every later comparison with ColorRes uses the same
    // value.
    fEnv.ColorDepth = NormalizedColorDepth(fEnv.ColorDepth);
}

QString TProductImageList::FileName() const {
    return fEnv.ProductPath.isEmpty() ? QString()
                                      : QDir(fEnv.ProductPath).filePath(kProductImageFileName);
}

std::int64_t TProductImageList::StoredColorRes() const {
    // Without a store, the stored value equals the current depth, so CheckImageRebuild still
    // warns.
    if (fEnv.Store == nullptr) return fEnv.ColorDepth;
    // A missing value counts as the current depth (the start-up writes it so).
    return fEnv.Store->ReadInteger(kGeneralKey, kColorRes).value_or(fEnv.ColorDepth);
}

// Modules are drawn by fModuleDrawer, and any exception leaves the entry white. Other types are
// read from their picture file: boards are placed unscaled at the top left, so the entry shows a
// cut at the original scale, and all other types are stretched smoothly over the whole entry.
QImage TProductImageList::ArticleImage(const TProduct& Product, const QString& Path) const {
    QImage work(kProductImageWidth, kProductImageHeight, QImage::Format_RGB32);
    work.fill(Qt::white);
    QPainter painter(&work);
    if (Product.Typ == ptModul) {
        if (fModuleDrawer) {
            try {
                fModuleDrawer(painter, work.size(), Product, Path);
            } catch (...) {
                // A module that cannot be drawn keeps its white entry.
            }
        }
    } else {
        const QImage picture = ReadPictureBounded(Path, true);
        if (!picture.isNull()) {
            if (IsBoardType(Product.Typ)) {
                // A board shows a cut of its surface at the original size.
                painter.drawImage(QPoint(0, 0), picture);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(work.rect(), picture);
            }
        }
    }
    // Painting must finish before AtDepth converts the image.
    painter.end();
    return AtDepth(work, fEnv.ColorDepth);
}

// This sets ImageIndex on every article as a side effect, through the product pointers. Modules
// are looked up in ElementPath and everything else in ImagePath. For example, article A with
// "x.jpg" gets 1, article B naming the same file in other letter case also gets 1, article C with
// "y.jpg" gets 2, and an article without a picture gets 0.
std::vector<TProductImageList::TEntry> TProductImageList::AssignImageIndexes() const {
    std::vector<TEntry> entries;
    if (fEnv.Catalogue == nullptr) return entries;
    QHash<QString, std::int32_t> known; // case-folded path -> entry
    for (const auto& group : fEnv.Catalogue->ProductGroups())
        for (const auto& product : group->Products.Items()) {
            const QString& folder = product->Typ == ptModul ? fEnv.ElementPath : fEnv.ImagePath;
            // No name, a name with a folder in it and a missing file alike: no picture.
            const QString path = FindFileInFolder(folder, product->ImageFileName.Text());
            if (path.isEmpty()) {
                product->ImageIndex = 0;
                continue;
            }
            const QString key = QFileInfo(path).absoluteFilePath().toCaseFolded();
            const auto found = known.constFind(key);
            if (found != known.constEnd()) {
                product->ImageIndex = *found;
                continue;
            }
            entries.push_back({product.get(), path});
            // The index equals the entry's position in the image list, because entry 0 there is
            // the empty box.
            product->ImageIndex = std::int32_t(entries.size());
            known.insert(key, product->ImageIndex);
        }
    return entries;
}

// Returns false only when a rebuild is already running or there is no catalogue. fRebuildDone is
// set before any work, so a failing write still counts as the single automatic rebuild.
bool TProductImageList::RebuildProductImageList(bool SaveCatalogue) {
    if (fRebuilding || fEnv.Catalogue == nullptr) return false;
    const TFlagScope running(fRebuilding);
    fRebuildDone = true;
    TCatalogue& catalogue = *fEnv.Catalogue;
    const TProgressScope progress(fProgress, catalogue.GroupCount());

    std::vector<QImage> images{EmptyProductImage()};
    const std::vector<TEntry> entries = AssignImageIndexes();
    // One progress step per group: the entries come in the catalogue's order.
    size_t next = 0;
    int position = 0;
    for (const auto& group : catalogue.ProductGroups()) {
        // Entries whose product belongs to the current group are consumed here. The loop after
        // this one picks up any entry that did not fit the group order.
        for (; next < entries.size() && entries[next].Product->ProductGroup == group.get(); ++next)
            images.push_back(ArticleImage(*entries[next].Product, entries[next].Path));
        progress.Step(++position);
    }
    for (; next < entries.size(); ++next)
        images.push_back(ArticleImage(*entries[next].Product, entries[next].Path));

    // The indexes follow from the catalogue and the pictures, and every load derives them
    // again: the catalogue files need not change for them. They are written only when the
    // user asked for the rebuild, never at start-up (a stream catalogue would become text).
    bool persisted = true;
    // When the product folder is read-only, nothing is written and persisted stays true.
    if (!fEnv.ProductReadOnly) {
        persisted = !FileName().isEmpty() && WriteProductImageFile(FileName(), images);
        if (SaveCatalogue) {
            TStderrReporter stderrReporter(TErrorAnswer::Ignore);
            TCountingReporter reporter(fEnv.Reporter ? *fEnv.Reporter : stderrReporter);
            SaveProducts(catalogue, fEnv.ProductPath, reporter);
        }
    }
    if (fEnv.Store) {
        // A depth of 0 never equals a depth above 8, so a failed write makes the next start
        // rebuild again.
        fEnv.Store->WriteInteger(kGeneralKey, kColorRes, persisted ? fEnv.ColorDepth : 0);
        fEnv.Store->Sync();
    }
    fImages = std::move(images);
    return true;
}

bool TProductImageList::LoadProductImageList() {
    fImages.clear();
    std::vector<QImage> images;
    // The file holds one entry more than the catalogue's distinct pictures (the empty one);
    // another count means it was made for another catalogue.
    if (ReadProductImageFile(FileName(), images) &&
        images.size() == AssignImageIndexes().size() + 1) {
        fImages = std::move(images);
        return true;
    }
    // One automatic rebuild per run: a folder that cannot hold the file must not loop.
    if (!fRebuildDone && !fRebuilding && fEnv.ColorDepth > 8) return RebuildProductImageList();
    return false;
}

void TProductImageList::InitProductImageList() {
    fImages.clear();
    if (fEnv.ColorDepth <= 8) return;
    std::optional<std::int64_t> colorRes;
    if (fEnv.Store) {
        colorRes = fEnv.Store->ReadInteger(kGeneralKey, kColorRes);
        // Writing the current depth when none is stored leaves colorRes empty, so the comparison
        // below counts as equal and the file is loaded.
        if (!colorRes) {
            fEnv.Store->WriteInteger(kGeneralKey, kColorRes, fEnv.ColorDepth);
            fEnv.Store->Sync();
        }
    }
    // Rebuilds when the file is missing or the recorded depth differs, including 0 left by
    // CheckImageRebuild or a failed write.
    if (!QFileInfo(FileName()).isFile() || colorRes.value_or(fEnv.ColorDepth) != fEnv.ColorDepth)
        RebuildProductImageList();
    else
        LoadProductImageList();
}

// The names are compared after UpperCaseAZ. Nothing happens when they match, or when ColorRes
// already differs from the current depth because a rebuild is pending; the warning is then not
// shown again. Writing 0 makes the next InitProductImageList rebuild the list.
bool TProductImageList::CheckImageRebuild(const QString& OldName, const QString& NewName) {
    if (UpperCaseAZ(OldName) == UpperCaseAZ(NewName)) return false;
    if (StoredColorRes() != fEnv.ColorDepth) return false;
    if (fEnv.Store) {
        fEnv.Store->WriteInteger(kGeneralKey, kColorRes, 0);
        fEnv.Store->Sync();
    }
    if (fEnv.Messages)
        fEnv.Messages->ShowError(ImageRebuildWarningText());
    else
        TStderrMessageSink().ShowError(ImageRebuildWarningText());
    return true;
}

QImage TProductImageList::Thumbnail(std::int32_t ImageIndex, TColor Color) const {
    // Indexes come from catalogue files and may belong to another list.
    if (fEnv.ColorDepth > 8 && ImageIndex != 0 && IsValidIndex(ImageIndex))
        return Image(ImageIndex);
    return ColorProductImage(Color);
}

QImage TProductImageList::Thumbnail(const TProduct& Product) const {
    return Thumbnail(Product.ImageIndex, Product.Color);
}
