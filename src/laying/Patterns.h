#pragma once
// Pattern generators: each turns one board article into the boards of one layer of an area.
// A generator works in the frame of the area's LegeVektor (e_L: rows follow each other along
// it, a board's width lies along it) and SymetrieVek (e_S: a board's length lies along it),
// both starting at the pattern origin O that AdjustVektors places before the area. The area
// is a parameter of the calls that need it; a generator keeps no link to the area that owns it.

#include "model/Generators.h"
#include "model/GraphicObject.h"
#include "platform/PublishedProperties.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TShape;
class TProduct;
class TVektor;
class TCatalogueContext;

// The disc around an area's centroid through its farthest vertex, at least 50 cm in radius. It
// holds the whole area; laying keeps a board with a corner or its centre in it without a closer
// look (see LayShapeLayer).
struct TKeepDisc {
    double X = 0, Y = 0, R = 0;
};
TKeepDisc KeepDisc(const TShape& Shape);

// Laying refused: the pattern would place more than TPatternGenerator::kMaxPlacedObjects boards
// on one area.
class ETooManyBoards : public std::runtime_error {
public:
    ETooManyBoards();
    QString Message() const;
};

class TPatternGenerator : public TPatternGeneratorBase {
public:
    // More objects than any sensible pattern places on one area; beyond it laying fails
    // instead of exhausting memory on tiny boards or repeat distances.
    static constexpr std::int64_t kMaxPlacedObjects = 200000;

    double dx = 0; // extent of the area from the line of LegeVektor (set by AdjustVektors)
    double dy = 0; // extent of the area from the line of SymetrieVek
    std::array<std::int32_t, 10> PreferedLattenGenIDs{};

    // A copy of the same class.
    std::unique_ptr<TPatternGenerator> Clone() const;

    // Whether the pattern can lay the article. No pattern lays an article without a positive
    // width and length (the periods would be zero).
    virtual bool Possible(const TProduct& Article) const;
    // Repeat distances along e_L and e_S (cm).
    virtual double PeriodeL() const = 0;
    virtual double PeriodeS() const = 0;
    // Places the pattern frame of the area before its contour and sets dx, dy.
    virtual void AdjustVektors(TShape& Shape);
    // Destroys every object of the layer.
    virtual void DeleteLayer(TGraphicObjectList& Layer);
    // Fills the layer with the boards of the area's frame; they belong to Shape. More than
    // kMaxPlacedObjects boards raise ETooManyBoards before any is made, the layer left empty.
    virtual void CreatePattern(TShape& Shape, TGraphicObjectList& Layer) = 0;
    // Puts every parameter whose range depends on the article back into the range of the
    // current one (the nearest bound): a shorter board leaves, say, an offset longer than the
    // board, which no setter would take and no plan file may hold. Laying does this first.
    void FitValuesToArticle();
    // CreatePattern as laying an area needs it, after FitValuesToArticle: only the boards whose
    // extent in the frame meets the frame extent of what laying may keep (the area's keep disc
    // and its box); those it would drop anyway are never made. The boards made, and their
    // order, are those of the whole frame otherwise. The scripted pattern places its tiles by
    // its own rule.
    void CreatePatternNear(TShape& Shape, TGraphicObjectList& Layer);
    // Off: CreatePatternNear lays the whole frame, as CreatePattern alone does (for comparisons).
    bool CullFarBoards = true;
    // Refreshes the article from the catalogue; false (with the user told through the
    // context's messages) when it is gone or no longer suits the pattern.
    virtual bool Update(const TCatalogueContext& Context);
    // Gives the generator the article to lay. Patterns that carry article values of their own
    // (a script's batten settings) put them back over the copy.
    virtual void TakeArticle(const TProduct& Article);
    bool SuitableLG(std::int32_t LattenGeneratorID) const;

    // The published user parameters, sorted by name; none for most patterns.
    virtual TPropertyList Properties();

    // Article width W and length L.
    double W() const;
    double L() const;

protected:
    // Loop indices From..To; empty when From > To.
    struct TIndexRange {
        std::int64_t From, To;
    };

    // Takes the boards of a pattern loop in their order. Counting, Add answers false once there
    // are more than kMaxPlacedObjects, and the loops stop.
    class TBoardSink {
    public:
        // The board as AddBoard takes it; skipped unless it meets the window of
        // CreatePatternNear.
        bool Add(double cx, double cy, double lx, double ly, double wx, double wy);

    private:
        friend class TPatternGenerator;
        TBoardSink(const TPatternGenerator& Generator, TShape* Shape, TGraphicObjectList* Layer)
            : fGenerator(Generator), fShape(Shape), fLayer(Layer) {}
        const TPatternGenerator& fGenerator;
        TShape* fShape;             // null while counting
        TGraphicObjectList* fLayer; // null while counting
        std::int64_t fCount = 0;
    };

    // Empties the layer and lays what Pattern hands its sink. Pattern runs twice: first the
    // boards are only counted, so that too many raise ETooManyBoards before any is made; it
    // must hand over the same boards both times.
    void LayBoards(TShape& Shape, TGraphicObjectList& Layer,
                   const std::function<void(TBoardSink&)>& Pattern);
    // Of the items k in Range along e_L (AlongL) or e_S (AlongS), item k spanning
    // Base + k·Step + [Lo, Hi] in the frame (Step > 0), those that can meet the window of
    // CreatePatternNear, a whole item more on either side; all of Range outside it. Which
    // boards are laid is decided by the sink, board by board; these only spare the loops.
    TIndexRange AlongL(TIndexRange Range, double Base, double Step, double Lo, double Hi) const;
    TIndexRange AlongS(TIndexRange Range, double Base, double Step, double Lo, double Hi) const;
    // Whether the board (as AddBoard takes it) meets the window, that is whether laying could
    // keep it; always outside CreatePatternNear.
    bool InWindow(double cx, double cy, double lx, double ly, double wx, double wy) const;
    // Appends a board of the generator's article to the area's layer with corner (cx, cy),
    // length vector (lx, ly) and width vector (wx, wy).
    void AddBoard(TShape& Shape, TGraphicObjectList& Layer, double cx, double cy, double lx,
                  double ly, double wx, double wy) const;
    // dx and dy: the larger of the contour's greatest distances from the two frame lines.
    void SetExtents(const TShape& Shape);
    // Moves the start of v back by whole periods along its own unit direction until every
    // contour point lies strictly ahead of it, then by a further 0.05.
    static void MoveBehindContour(const TShape& Shape, TVektor& v, double Period);
    // For CheckReadValues: offers the value read into Field to the setter of the published
    // parameter Property, starting from the parameter's built-in value (its Default); a value
    // the setter refuses leaves the built-in one and is noted in the reader.
    void ReadThroughSetter(TReader& Reader, const QString& Property, double& Field);

private:
    // Where CreatePatternNear lays boards: those that meet the keep disc (X, Y, R) or the area's
    // box (X1, Y1)-(X2, Y2), both a little wider. Their extent in the frame, for the loops:
    // [L0, L1] along e_L from the origin (Ox, Oy), [S0, S1] along e_S.
    struct TWindow {
        bool Active = false;
        double X = 0, Y = 0, R = 0;
        bool HasBox = false;
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        double Ox = 0, Oy = 0, Lx = 0, Ly = 0, Sx = 0, Sy = 0;
        double L0 = 0, L1 = 0, S0 = 0, S1 = 0;
    };
    static TWindow WindowOf(const TShape& Shape);
    TWindow fWindow;
};

// A rounded loop bound of a pattern as an index. NaN gives 0 and absurd values are clamped, so
// that tiny boards run into kMaxPlacedObjects instead of overflowing the conversion.
std::int64_t LoopBound(double Rounded);

// The generator of a layer as the laying engine sees it; null when the layer has none (or a
// class the laying engine does not know).
TPatternGenerator* PatternGenerator(const TShape& Shape, int LayerIndex);
