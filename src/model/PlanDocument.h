#pragma once
// One plan: its laying areas in stacking order, free text boxes and modules, customer data and
// hand-entered offer rows. Free of any window; the plan window holds one.

#include "geometry/GPCUtils.h"
#include "model/Customer.h"
#include "model/GraphicObject.h"
#include "model/PlanHost.h"
#include "platform/TextFields.h"

#include <QString>

#include <memory>
#include <set>
#include <vector>

class TShape;
class TReader;
struct TPlanReadDefaults;
class TWriter;

// An offer row typed in by the user, cell texts exactly as typed.
struct TUserAngebotsItem {
    TShortText<64> Artikel;
    TShortText<64> Paket;
    TShortText<64> Stueck;
    TShortText<128> Bezeichnung;
    TShortText<32> Menge;
    TShortText<32> Einzelpreis;
};

// The plan totals of the status bar: laid area (m²), perimeter (m), tongue length (cm).
struct TPlanTotals {
    double Flaeche = 0;
    double Umfang = 0;
    double Spiegel = 0;
    // Adds the area when its first layer holds boards; unlaid areas count nothing.
    void Add(const TShape& Shape);
};

class TPlanDocument {
public:
    static constexpr int kDocumentVersion = 6;
    static constexpr int kCommentSize = 512;
    static constexpr int kZoomCount = 6; // entries of the zoom list
    static constexpr int kDefaultZoomIndex = 3;

    explicit TPlanDocument(IPlanHost* Host = nullptr);
    TPlanDocument(const TPlanDocument&) = delete;
    TPlanDocument& operator=(const TPlanDocument&) = delete;
    ~TPlanDocument();

    TGraphicObjectList TextList;        // text boxes of the laying views
    TGraphicObjectList TextListUK;      // text boxes of the substructure view
    TGraphicObjectList CommonModulList; // modules placed outside any area
    std::vector<TUserAngebotsItem> UserAngebotsList;
    TShortText<kCommentSize> Comment;
    TCustomer Kunde;
    QString FileName;
    bool Modified = false;

    // The zoom the plan was saved with, an index of the zoom list: the plan window's zoom.
    int ZoomIndex() const { return fZoomIndex; }
    void SetZoomIndex(int Index);

    IPlanHost& Host() const { return *fHost; }
    void SetHost(IPlanHost* Host);

    // The areas, later ones above earlier ones. The list changes only through the operations
    // below; the areas themselves are the caller's to change.
    const std::vector<std::unique_ptr<TShape>>& Shapes() const { return fShapes; }
    // The area's place in the list, or -1 when it is not the plan's.
    int ShapeIndex(const TShape* Shape) const;
    // Puts the area at `Index` (at most the end) as it is: a copy of one of the plan's areas,
    // which needs no validating.
    TShape& InsertShape(std::size_t Index, std::unique_ptr<TShape> Shape);
    TShape& AppendShape(std::unique_ptr<TShape> Shape);
    // Frees the areas; objects outside the areas that belonged to one of them keep their place
    // but belong to none.
    void RemoveShapes(const std::set<const TShape*>& Doomed);
    void ClearShapes();

    // Closes and validates the area, then appends it as the topmost one. On a validation
    // failure the area is destroyed, the user is told, and the result returned.
    int AddShape(std::unique_ptr<TShape> AShape);
    // Effective outlines, edge lists, strip vectors and totals of every area after a change of
    // outlines or stacking; discards every area's battens.
    void UpdateShapes();
    // Counts the totals again; they are results only, read through Totals().
    void UpdateSummen();
    const TPlanTotals& Totals() const { return fTotals; }

    TShape* ShapeFromPoint(double x, double y) const;
    static TGraphicObject* TextBoxFromPoint(const TGraphicObjectList& List, double x, double y);
    TGraphicObject* CommonModulFromPoint(double x, double y) const;

    static void InitExtentRect(double& x1, double& y1, double& x2, double& y2);
    static void GetExtentRect(const TGraphicObjectList& GraphObjects, double& x1, double& y1,
                              double& x2, double& y2);
    void GetShapesExtentRect(double& x1, double& y1, double& x2, double& y2) const;

    void DeleteUserAngebotsList();

    // The document record of a plan file; Defaults stand in for what older records lack.
    void ReadData(TReader& Reader, const TPlanReadDefaults& Defaults);
    void WriteData(TWriter& Writer) const;

private:
    std::vector<std::unique_ptr<TShape>> fShapes;
    std::int32_t fZoomIndex = kDefaultZoomIndex;
    TPlanTotals fTotals;
    IPlanHost fDefaultHost; // for documents no window holds
    IPlanHost* fHost;
};
