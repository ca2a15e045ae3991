/*
 * Two pattern generators that lay boards into an area's layer along the area's pattern frame,
 * where LegeVektor gives the origin and the row direction and SymetrieVek gives the board
 * direction. The profile timber generator fills a grid of rows and boards, computed from the
 * extents dx and dy, through a board sink that can stop the whole laying. The single piece
 * generator turns its frame to the laying direction and adds one board near the frame origin,
 * offset by two random digits. It adds that board only when the layer has no piece of its article
 * yet, or when a piece was requested.
 */
#include "laying/SimplePatterns.h"

#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "geometry/Vektors.h"
#include "model/GraphPaneele.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

// NaN already fails the comparisons; isfinite also rejects infinite sizes, which would make the
// index ranges below meaningless.
bool PositiveSize(double W, double L) {
    return W > 0 && L > 0 && std::isfinite(W) && std::isfinite(L);
}

} // namespace

// --- Profile timber ---------------------------------------------------------------------------

TProfilHolzGen::TProfilHolzGen() {
    Name = QStringLiteral("Profilholz");
    BitMapIndex = 0;
    PreferedLattenGenIDs = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
    // The default substructure is the first of the preferred IDs.
    LattenGenID = 1;
}

std::unique_ptr<TPatternGeneratorBase> TProfilHolzGen::CreateNew() const {
    return std::make_unique<TProfilHolzGen>();
}

bool TProfilHolzGen::Possible(const TProduct& Article) const {
    return TPatternGenerator::Possible(Article) && Article.Typ == ptProfilholz;
}

// Rows repeat every board width across the boards; along a row, boards repeat every board length.
double TProfilHolzGen::PeriodeL() const {
    return W();
}

double TProfilHolzGen::PeriodeS() const {
    return L();
}

void TProfilHolzGen::CreatePattern(TShape& Shape, TGraphicObjectList& Layer) {
    const double w = W(), l = L();
    // A zero, negative or non-finite size would divide by zero or by garbage in the ranges below,
    // so the layer is emptied instead.
    if (!PositiveSize(w, l)) {
        DeleteLayer(Layer);
        return;
    }
    const TVektor& lege = Shape.LegeVektor();
    const TVektor& sym = Shape.SymetrieVek();
    // The rows reach from about half the extent before the origin to about one and a half extents
    // past it. For example, dy = 100 and w = 10 give -1 - round(4.5) = -5 up to round(14.5) = 14,
    // since ties round to even. The board range has one more index at its top.
    const TIndexRange allRows{LoopBound(-1 - RoundTiesEven(0.45 * dy / w)),
                              LoopBound(RoundTiesEven(1.45 * dy / w))};
    const TIndexRange allBoards{LoopBound(-1 - RoundTiesEven(0.45 * dx / l)),
                                LoopBound(RoundTiesEven(1.45 * dx / l) + 1)};
    LayBoards(Shape, Layer, [&](TBoardSink& Boards) {
        // The loops use only the narrowed ranges, recomputed on each call of the lambda.
        const TIndexRange rows = AlongL(allRows, 0, w, 0, w);
        const TIndexRange boards = AlongS(allBoards, 0, l, 0, l);
        for (std::int64_t j = rows.From; j <= rows.To; ++j) {
            for (std::int64_t i = boards.From; i <= boards.To; ++i) {
                const double a = double(j) * w, b = double(i) * l;
                // Row j is offset by j·w along the row direction and board i by i·l along the
                // board direction; the board's length vector is l·sym and its width vector is
                // w·lege. When the sink refuses a board, the return ends the whole lambda, not
                // only the inner loop.
                if (!Boards.Add(lege.x + a * lege.rx + b * sym.rx,
                                lege.y + a * lege.ry + b * sym.ry, l * sym.rx, l * sym.ry,
                                w * lege.rx, w * lege.ry))
                    return;
            }
        }
    });
}

// --- Single piece -----------------------------------------------------------------------------

TSinglePanelGen::TSinglePanelGen()
    : RandomDigit([engine = std::make_shared<std::mt19937>(std::random_device{}())] {
          // Each call gives a digit from 0 to 9 with equal chance.
          return std::uniform_int_distribution<int>(0, 9)(*engine);
      }) {
    Name = QStringLiteral("Einzelstück");
    BitMapIndex = 1;
    LattenGenID = 0;
}

std::unique_ptr<TPatternGeneratorBase> TSinglePanelGen::CreateNew() const {
    return std::make_unique<TSinglePanelGen>();
}

bool TSinglePanelGen::Possible(const TProduct& Article) const {
    return TPatternGenerator::Possible(Article) &&
           (Article.Typ == ptPaneel || Article.Typ == ptPaneelFeder || Article.Typ == ptModul);
}

double TSinglePanelGen::PeriodeL() const {
    return L();
}

double TSinglePanelGen::PeriodeS() const {
    return L();
}

// A zero laying direction leaves the frame and the extents as they are.
void TSinglePanelGen::AdjustVektors(TShape& Shape) {
    const TVektor& richtung = Shape.VerlegeRichtung();
    if (richtung.rx == 0 && richtung.ry == 0) return;
    TVektor lege(richtung);
    lege.Einheit();
    TVektor sym(lege);
    sym.Norm();
    Shape.SetPatternFrame(lege, sym);
    SetExtents(Shape);
}

void TSinglePanelGen::CreatePattern(TShape& Shape, TGraphicObjectList& Layer) {
    const bool requested = fPieceRequested;
    // The request is used up on every call, even one that lays nothing, so it cannot carry over
    // into a later refresh.
    fPieceRequested = false;
    const double w = W(), l = L();
    if (!PositiveSize(w, l)) return;
    const QString artikelNr = Product->ArtikelNr.Text();
    // A piece means any board object whose article number text equals the generator's article.
    const bool holdsPiece = std::any_of(Layer.begin(), Layer.end(), [&](const auto& o) {
        return dynamic_cast<const TGraphPaneel*>(o.get()) != nullptr &&
               o->ArtikelNr.Text() == artikelNr;
    });
    // Without a request, an existing piece is left alone. A request adds another piece beside it.
    if (holdsPiece && !requested) return;
    const TVektor& lege = Shape.LegeVektor();
    const TVektor& sym = Shape.SymetrieVek();
    // Drawn also for a piece that is not made, so that the next piece gets the same offsets.
    const int r1 = RandomDigit();
    const int r2 = RandomDigit();
    // The offsets range from -5 to +4 in each axis; r1 = 7 and r2 = 0, for example, give (+2, -5)
    // from the frame origin.
    const double cx = lege.x + (r1 - 5), cy = lege.y + (r2 - 5);
    // A piece whose box lies outside the window is dropped, though its digits are already drawn.
    if (!InWindow(cx, cy, l * sym.rx, l * sym.ry, w * lege.rx, w * lege.ry)) return;
    AddBoard(Shape, Layer, cx, cy, l * sym.rx, l * sym.ry, w * lege.rx, w * lege.ry);
}
