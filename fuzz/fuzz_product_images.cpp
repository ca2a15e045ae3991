// The picture list "TARV.img", read from the catalogue folder. A list that reads is one the
// program keeps: written again it must read to the same pictures.

#include "FuzzSupport.h"

#include "catalogue/ProductImages.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString folder = FuzzScratchFolder("product_images");
    static const QString path = folder + kProductImageFileName;
    FuzzWriteFile(path, FuzzBytes(Data, Size));

    std::vector<QImage> images;
    QString error;
    if (!ReadProductImageFile(path, images, &error)) {
        FuzzCheck(images.empty() && !error.isEmpty(),
                  "a damaged list leaves pictures or no reason");
        return 0;
    }
    for (const QImage& image : images)
        FuzzCheck(image.width() == kProductImageWidth && image.height() == kProductImageHeight,
                  "a picture of another size");

    const QString copy = folder + QStringLiteral("copy.img");
    FuzzCheck(WriteProductImageFile(copy, images), "the list cannot be written again");
    std::vector<QImage> again;
    FuzzCheck(ReadProductImageFile(copy, again), "a written list does not read again");
    FuzzCheck(again == images, "a written list reads with other pictures");
    return 0;
}
