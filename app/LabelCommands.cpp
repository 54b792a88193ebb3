// The window's label layout command.

#include "app/TFormMain.h"

#include "panels/TFormLabelLayout.h"
#include "panels/TFormPageProps.h"

// Deletes any earlier dialog and builds a fresh one on the current page. Its accept runs through
// RunCommand, like every table command.
void TFormMain::A_LabelLayoutExecute() {
    delete FormLabelLayout;
    FormLabelLayout = new TFormLabelLayout(*FPage, this);
    connect(FormLabelLayout, &QDialog::accepted, this,
            [this] { RunCommand([this] { FormLabelLayoutAccept(); }); });
    FormLabelLayout->open();
}

void TFormMain::FormLabelLayoutAccept() {
    FormLabelLayout->ApplyTo(*FPage);
    // Reloads the page panel so that it shows the layout just applied.
    FormPageProps->LoadPage(FPage.get());
    RecordStep(QStringLiteral("Label layout"));
}
