// The window's grid commands: snapping on or off and the grid's step, both the page's.

#include "app/TFormMain.h"

#include "document/DesignGrid.h"
#include "document/TReportPage.h"

#include <QInputDialog>

void TFormMain::A_SnapToGridExecute() {
    FPage->SetSnapToGrid(!FPage->SnapToGrid());
    RecordStep(QStringLiteral("Snap to grid"));
}

void TFormMain::A_GridStepExecute() {
    delete D_GridStep;
    const TUnitShown& Unit = UnitShown(FPage->Units());
    D_GridStep = new QInputDialog(this);
    D_GridStep->setObjectName(QStringLiteral("D_GridStep"));
    D_GridStep->setWindowTitle(QStringLiteral("Grid step"));
    D_GridStep->setInputMode(QInputDialog::DoubleInput);
    D_GridStep->setLabelText(
        QStringLiteral("Grid step (%1)")
            .arg(QString::fromLatin1(Unit.Name.data(), static_cast<qsizetype>(Unit.Name.size()))));
    D_GridStep->setDoubleDecimals(Unit.Decimals);
    // Whatever is typed reaches the page, which refuses with a message what it cannot take.
    constexpr double Widest = 1e6;
    D_GridStep->setDoubleRange(-Widest, Widest);
    const TPageGeometry& Paper = FPage->Page();
    D_GridStep->setDoubleValue(
        static_cast<double>(Paper.NativeToUnits(Paper.Units(), true, GridStepOf(*FPage))));
    connect(D_GridStep, &QInputDialog::doubleValueSelected, this,
            [this](double Typed) { RunCommand([this, Typed] { GridStepAccept(Typed); }); });
    D_GridStep->open();
}

void TFormMain::GridStepAccept(double Typed) {
    FPage->SetGridStep(TypedGridStep(*FPage, Typed));
    RecordStep(QStringLiteral("Grid step"));
}
