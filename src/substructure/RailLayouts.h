#pragma once
// The aluminium rail system's substructures: rails at a normal spacing in the open field and a
// closer one next to oblique contour edges ("special areas"), pairs of rails at the board end
// joints, rails along the contour and crossbars that tie the rails together. The first
// generation (layout 8) keeps everything in one list; the second (layouts 10 and 11, one class
// in two heights) lists frame rails, crossbars and joint rails under articles of their own.

#include "substructure/LattenGeneratoren.h"

#include <vector>

class TGraphPaneel;
class TCatalogue;

// What both generations share while a run lasts.
class TRailLattenGenerator : public TLattenGenerator {
public:
    double fMaxLattenAbstandSpecial = 39; // rail spacing inside special areas, cm
    double fLattenAbstandRand = 7;        // distance of edge rails from the contour and the joints
    bool fMitRahmenundQuerriegel = false;

    // Only during a run: where the normal spacing applies, where the joint and frame lines
    // apply, and the special areas (later the crossbar areas).
    Tgpc_polygon NormalAereaPolygon;
    Tgpc_polygon RahmenPolygon;
    std::vector<Tgpc_polygon> SpecialAreas;
    // Where a run looks its articles up; set by the substructure command before every run and
    // not copied. Without it the second generation keeps every rail in the main list.
    const TCatalogue* Catalogue = nullptr;

    // The rail system's profiles are this wide when the catalogue does not say otherwise.
    static constexpr double kDefaultRailWidth = 4;

    ~TRailLattenGenerator() override;

    // The width of the rail article in the catalogue, else kDefaultRailWidth: rails closer
    // than that along the same line are one rail.
    double RailWidth() const;

    void SetMaxLattenAbstandSpecial(double Value);
    virtual void SetLattenAbstandRand(double Value) = 0;

protected:
    using TLattenGenerator::TLattenGenerator;
    // The oblique band of the generation: an edge is oblique when its angle with the rails,
    // folded to 0..90 degrees, lies strictly inside (Low, High).
    virtual double ObliqueHigh() const = 0;
};

class TLattenGeneratorAlurail : public TRailLattenGenerator {
public:
    static constexpr std::int32_t kID = 8;
    double fMaxAbstandQuerriegel = 300; // largest crossbar spacing, cm

    TLattenGeneratorAlurail();
    QString ClassName() const override { return QStringLiteral("TLattenGeneratorAlurail"); }
    std::unique_ptr<TLattenGeneratorBase> CreateNew() const override;
    void Assign(const TLattenGeneratorBase& Source) override;
    // The base record, then Int version 1, raw fMaxLattenAbstandSpecial, raw
    // fLattenAbstandRand, raw fMitRahmenundQuerriegel, Dbl fMaxAbstandQuerriegel (version 1).
    void ReadData(TReader& Reader) override;
    void WriteData(TWriter& Writer) const override;
    TPropertyList Properties() override;
    void CreateVerlattung(TShape& Shape) override;

    void SetLattenAbstandRand(double Value) override;
    void SetMaxQuerriegelAbstand(double Value);

protected:
    double ObliqueHigh() const override { return 80; }
};

class TLattenGeneratorAlurail2020 : public TRailLattenGenerator {
public:
    static constexpr std::int32_t kID35 = 10;
    static constexpr std::int32_t kID80 = 11;
    double fQuerriegelAbstandRand = 5; // crossbar lines from the edges square to the rails
    double fAbstandQuerriegel = 182;   // crossbar spacing along the rails
    double fQuerriegelMinAbstand = 20; // least distance of a crossbar from the field's end
    double fQuerriegelLaenge = 173.2;  // length of one crossbar
    TShortText<25> fRahmenUKNr;        // frame rails
    TShortText<25> fQuerriegelNr;      // crossbars
    TShortText<25> fDielenstossNr;     // joint rails

    // The 35 mm rail (10); the 80 mm one (11) is the same class under its own name.
    explicit TLattenGeneratorAlurail2020(std::int32_t ID = kID35);
    QString ClassName() const override { return QStringLiteral("TLattenGeneratorAlurail2020"); }
    std::unique_ptr<TLattenGeneratorBase> CreateNew() const override;
    void Assign(const TLattenGeneratorBase& Source) override;
    // The base record, then Int version 4, raw fMaxLattenAbstandSpecial, raw
    // fLattenAbstandRand, raw flag, Str frame, crossbar and joint articles, Dbl
    // fAbstandQuerriegel, Dbl fQuerriegelLaenge and Dbl fQuerriegelMinAbstand (version 2), Dbl
    // fQuerriegelAbstandRand (version 3), Int layout identifier (version 4: without it an area
    // of the 80 mm rail would come back as the 35 mm one).
    void ReadData(TReader& Reader) override;
    void WriteData(TWriter& Writer) const override;
    TPropertyList Properties() override;
    void CreateVerlattung(TShape& Shape) override;

    void SetLattenAbstandRand(double Value) override;
    void SetQuerriegelAbstandRand(double Value);
    void SetQuerriegelAbstand(double Value);
    void SetQuerriegelMinAbstand(double Value);
    void SetQuerriegelLaenge(double Value);

protected:
    double ObliqueHigh() const override { return 85; }

private:
    void SetIdentity(std::int32_t ID);
};

// The names of the rail layouts.
QString AlurailName(std::int32_t ID);
