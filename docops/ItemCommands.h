#pragma once

class TBarcodeItem;
class TPrintable;
class TReportPage;

// The item and clipboard work behind the main window's commands, in one place.

// A barcode item owned by and placed on the page at 50, 50, 100 x 50 pixels, symbology EAN-13;
// on a sheet of labels inside the first label.
TBarcodeItem* InsertBarcodeItem(TReportPage& Page);

void PutComponentOnClipboard(TPrintable& Item);
bool ClipboardHasComponent();
// Reads the clipboard's component onto the page; anything but a barcode
// item is destroyed again. A copy that would cover an item of its size exactly is moved 8
// pixels right and down until it does not, so that it shows as new. Returns the pasted item,
// or nullptr.
TBarcodeItem* PasteComponent(TReportPage& Page);
