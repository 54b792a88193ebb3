#include "document/LabelStock.h"

#include "document/TReportPage.h"

const TLabelStock* FindLabelStock(std::string_view Vendor, std::string_view Code) {
    for (const TLabelStock& Row : LabelStock)
        if (Row.Vendor == Vendor && Row.Code == Code)
            return &Row;
    return nullptr;
}

void ApplyLabelStock(const TLabelStock& Row, TReportPage& Page) {
    TPageGeometry& Paper = Page.Page();
    Paper.SetOrientation(poPortrait);
    if (Row.Paper == TPaperSize::Custom)
        Paper.SetCustomPaper(Row.Native(Row.Width) / 10, Row.Native(Row.Height) / 10);
    else
        Paper.SetPaperSize(Row.Paper);
    // The lengths go in as native units whatever the page shows them in, so that no rounding of
    // a unit's conversion changes the label size.
    Paper.BeginPixelUnits();
    Paper.SetUnits(TPageUnit::Native);
    Paper.SetLeftMargin(Row.Native(Row.Left));
    Paper.SetTopMargin(Row.Native(Row.Top));
    Paper.SetRightMargin(Row.RightMargin());
    Paper.SetBottomMargin(Row.BottomMargin());
    Paper.SetColumns(Row.Columns);
    Paper.SetColumnSpace(Row.Native(Row.PitchX - Row.Width));
    Paper.RestoreUnits();
    Page.SetLabelRows(Row.Rows);
    Page.SetLabelRowSpace(Row.Native(Row.PitchY - Row.Height));
}
