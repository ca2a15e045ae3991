// One line of a text catalogue. An article line that reads is written back as the catalogue
// saves it; that line must read again and write the same bytes, or saving the catalogue
// would change or drop the article.

#include "FuzzSupport.h"

#include "catalogue/CatalogueFiles.h"
#include "platform/Cp1252.h"

namespace {

QByteArray Written(TParsedLine& Parsed) {
    TProductGroup group(Parsed.GroupName);
    group.InfoText1.SetText(Parsed.GroupInfo);
    group.ImageFileName.SetText(Parsed.GroupImage);
    return FormatProductLine(*Parsed.Product, group);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // Decoded as a file is; a line ends at its line end.
    QString line = DecodeCatalogueText(FuzzBytes(Data, Size));
    if (const qsizetype end = line.indexOf(u'\n'); end >= 0) line.truncate(end);
    if (line.endsWith(u'\r')) line.chop(1);

    TParsedLine parsed = ParseProductLine(line);
    if (parsed.Status != TParsedLine::plArticle) return 0;
    FuzzCheck(parsed.Product != nullptr, "an article line without its article");

    // The catalogue is saved in the 8-bit code page.
    const QByteArray written = Written(parsed);
    TParsedLine again = ParseProductLine(FromCp1252(written));
    FuzzCheck(again.Status == TParsedLine::plArticle, "a saved article line does not read again");
    FuzzCheck(Written(again) == written, "a saved article line changes when read and saved again");
    return 0;
}
