// The runs of the rail layouts: special areas, joint and field rails, edge rails, crossbars.

#include "substructure/RailLayouts.h"

#include "model/Shapes.h"

void TLattenGeneratorAlurail::CreateVerlattung(TShape& Shape) {
    TLattenGenerator::CreateVerlattung(Shape);
}

void TLattenGeneratorAlurail2020::CreateVerlattung(TShape& Shape) {
    TLattenGenerator::CreateVerlattung(Shape);
}
