// The cut list: one line per numbered stock board with the pieces cut from it, captured from
// the requirement and its package lists.

#include "offer/CutList.h"

#include "catalogue/Paneele.h"
#include "model/Bedarf.h"

#include <gtest/gtest.h>

namespace {

TArtikelItem Item(const char* number, double length, int tag) {
    TArtikelItem item;
    item.ArtikelNr.SetText(QString::fromLatin1(number));
    item.Laenge = length;
    item.Tag = tag;
    item.Typ = ptPaneel;
    return item;
}

TEST(CutList, NumberedBoardsWithTheirPiecesInOrder) {
    TCatalogue catalogue;
    TProductGroup* g = catalogue.AddGroup(std::make_unique<TProductGroup>(QStringLiteral("G")));
    for (const char* number : {"D400", "D500"}) {
        auto board = std::make_unique<TPaneele>();
        board->ArtikelNr.SetText(QString::fromLatin1(number));
        board->Name.SetText(QStringLiteral("Diele ") + QString::fromLatin1(number));
        board->Typ = ptPaneel;
        g->Products.Add(std::move(board));
    }
    TBedarfsColl coll;
    std::vector<TEntryResult> results(2);
    TArtikelItemArray& first = coll.Entry(QStringLiteral("D400"));
    // Pieces of stock boards 1 and 3; a whole board (no number); board 2 is of an article the
    // catalogue does not know.
    first.Add(Item("D400", 80.5, 3));
    first.Add(Item("D400", 310, 0));
    first.Add(Item("D400", 120.0, 3));
    first.Add(Item("D400", 150, 1));
    first.Add(Item("D400", 199.2, 3));
    first.Add(Item("D400", 200, 1));
    first.Add(Item("D400", 90, 2));
    first.Add(Item("D400", 95, 2));
    results[0].PaketList.Add(Item("D400", 400, 1));
    results[0].PaketList.Add(Item("X", 400, 2));
    results[0].PaketList.Add(Item("D400", 400, 3));
    results[0].PaketList.Add(Item("D400", 400, 0));
    TArtikelItemArray& second = coll.Entry(QStringLiteral("D500"));
    second.Add(Item("D500", 250, 4));
    results[1].PaketList.Add(Item("D500", 500, 4));

    const std::vector<TCutListLine> lines = BuildCutList(catalogue, coll, results);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Nr, 1);
    EXPECT_EQ(lines[1].Nr, 3);
    EXPECT_EQ(lines[1].ArtikelNr, QStringLiteral("D400"));
    EXPECT_EQ(lines[1].Name, QStringLiteral("Diele D400"));
    EXPECT_EQ(CutListLength(lines[1], u','), QStringLiteral("400,0 cm"));
    EXPECT_EQ(CutListPieces(lines[1], u','), QStringLiteral("3 Teile (80,5 / 120,0 / 199,2) cm"));
    EXPECT_EQ(CutListPieces(lines[2], u'.'), QStringLiteral("1 Teil  (250.0) cm"));

    // Captured: a later catalogue change alters nothing of the lines.
    catalogue.Clear();
    EXPECT_EQ(lines[1].Name, QStringLiteral("Diele D400"));
    EXPECT_TRUE(BuildCutList(catalogue, coll, results).empty());
}

} // namespace
