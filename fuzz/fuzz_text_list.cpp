// The numbered text lists ("Angebot.txt", "Meldungen.txt"), read from their file as the offer
// and the text chooser read them. Every entry read is one line of the list: written back as
// "number text" lines, the list must read with the same entries.

#include "FuzzSupport.h"

#include "catalogue/TextList.h"

#include <vector>

namespace {

bool SameEntries(const std::vector<TTextEntry>& A, const std::vector<TTextEntry>& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (A[i].Nr != B[i].Nr || A[i].Text != B[i].Text) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString path = FuzzScratchFolder("text_list") + QStringLiteral("Angebot.txt");
    FuzzWriteFile(path, FuzzBytes(Data, Size));

    const std::vector<TTextEntry> entries = ReadTextList(path);
    QString written;
    for (const TTextEntry& e : entries) {
        FuzzCheck(!e.Text.isEmpty() && e.Text == e.Text.trimmed() && !e.Text.contains(u'\n'),
                  "an entry's text is empty, spans lines or keeps blanks around it");
        written += QString::number(e.Nr) + u' ' + e.Text + u'\n';
    }
    FuzzCheck(SameEntries(ParseTextList(written), entries),
              "a list written from its entries reads with other entries");

    // The chooser offers the empty text, then every entry in the file's order.
    const std::vector<TTextEntry> choices = TextChoices(path);
    FuzzCheck(!choices.empty() && choices.front().Nr == 0 && choices.front().Text.isEmpty(),
              "the chooser does not start with the empty text");
    FuzzCheck(SameEntries(std::vector<TTextEntry>(choices.begin() + 1, choices.end()), entries),
              "the chooser offers other entries than the list holds");
    // Articles refer to texts by numbers from 0 on.
    for (const TTextEntry& e : entries)
        FuzzCheck(e.Nr < 0 || !FindText(entries, e.Nr).isEmpty(),
                  "an entry's number finds no text");
    return 0;
}
