/*
 * Names every text the program raises or shows as an inline constexpr pointer to a string literal,
 * so each file that includes the header shares one definition and a wording changes in one place.
 * The texts are grouped by the part of the program that uses them. Callers hand a constant to the
 * message machinery together with its values, as the file-writing code does with Raise and a
 * braced list, and each slot takes the next value. The order of slots in a text and of the values
 * at its callers must therefore stay matched. Some entries are phrases or suffixes meant to stand
 * inside other texts rather than whole messages.
 */
#pragma once

// Every message text the program raises, in one place. "%s" and "%d" are filled by Format, in
// order.
namespace Msg {

// Barcode engine
inline constexpr const char* BarcodeMustBeNumeric = "Barcode must be numeric";
inline constexpr const char* InternalError = "%s: internal Error";
inline constexpr const char* NotAValidInteger = "'%s' is not a valid integer value";
inline constexpr const char* InvalidTextLenEAN8 = "Invalid Text len (EAN8)";
inline constexpr const char* InvalidTextLenEAN13 = "Invalid Text len (EAN13)";
inline constexpr const char* Code93BadData = "%s:Code93 bad Data <%s>";
inline constexpr const char* CodabarBadChar = "Invalid character '%s' for Codabar";
// Numbers are mostly written with %s here, so the caller passes the count already turned into
// text.
inline constexpr const char* BarcodeTooLong = "The barcode is too long to draw: %s elements";
// Three values in order: the module, the ratio, then the upper bound in drawing units.
inline constexpr const char* ModuleWidthOutOfRange =
    "Modul %s with Ratio %s gives module widths outside 0 to %s drawing units";

// Values a symbol would not carry as they are
inline constexpr const char* ValueEmpty = "the value is empty";
// These reasons begin in lower case and end without a stop, so that they can stand after the colon
// that closes texts such as LabelRejected and DataRecordRejected.
inline constexpr const char* ValueCharNotHeld = "\"%s\" is not in %s";
inline constexpr const char* ValueStartStop =
    "\"%s\" is a start or stop character, which %s adds itself";
inline constexpr const char* ValueDigitCount = "%s where %s takes %s";
// From here to OddCount the entries are phrases for a number of digits, not sentences; EitherCount
// joins two of them, and the wording fits the last slot of ValueDigitCount.
inline constexpr const char* OneDigit = "1 digit";
inline constexpr const char* ManyDigits = "%s digits";
inline constexpr const char* EitherCount = "%s or %s";
inline constexpr const char* EvenCount = "an even number";
inline constexpr const char* OddCount = "an odd number, to which it adds its check digit";
inline constexpr const char* ValueCheckDigit = "check digit %s where %s is right";

// Files and streams
inline constexpr const char* CannotOpenFile = "Cannot open file \"%s\". %s";
inline constexpr const char* CannotOpenDocument = "Cannot open %s: %s";
// Filled with the absolute file name and then the system's reason, in that order, as the
// file-writing code passes them; the reason follows the full stop.
inline constexpr const char* CannotCreateFile = "Cannot create file \"%s\". %s";
// The second value is either the device's error text or the text for errno, whichever the failed
// write left.
inline constexpr const char* CannotWriteFile = "Cannot write file \"%s\". %s";
// Raised when a file named for removal cannot be renamed aside; the values are the absolute name
// and the rename's error message.
inline constexpr const char* CannotRemoveFile = "Cannot remove file \"%s\". %s";
// The first slot takes how many sheets are left, the second their names; the text ends by naming
// both ways past the refusal.
inline constexpr const char* EarlierSheetsLeft =
    "Nothing was written: %s of an earlier run's sheets would stay beside the new ones: %s; "
    "remove them or give --force";
inline constexpr const char* InvalidStreamFormat = "Invalid stream format";
inline constexpr const char* StreamReadError = "Stream read error";
// Raised with no values when a whole-file write comes up short or cannot commit.
inline constexpr const char* StreamWriteError = "Stream write error";
inline constexpr const char* ClassNotFound = "Class %s not found";
// Four slots; the first three run together with no space between them.
inline constexpr const char* ErrorReading = "Error reading %s%s%s: %s";
inline constexpr const char* PropertyDoesNotExist = "Property %s does not exist";
inline constexpr const char* InvalidPropertyPath = "Invalid property path";
inline constexpr const char* InvalidPropertyValue = "Invalid property value";
inline constexpr const char* AncestorNotFound = "Ancestor for '%s' not found";
inline constexpr const char* InvalidComponentName = "''%s'' is not a valid component name";
inline constexpr const char* DuplicateComponentName = "A component named %s already exists";
inline constexpr const char* ListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr const char* TooManyItems = "A page holds at most %d items";

// Page descriptions (tessmira-cli dump and build)
inline constexpr const char* InvalidPageDescription = "Invalid page description: %s";
// Prefixes a reason with the item's index in the description's items list.
inline constexpr const char* ItemDescriptionError = "items[%d]: %s";
inline constexpr const char* PageTooLargeToDraw =
    "The page is too large for an image at %d dots per inch";
// Start-up
inline constexpr const char* CannotStartWindow = "Cannot start a window for %s";

// Recent files
inline constexpr const char* RecentFileMissing =
    "The file \"%s\" is no longer there; it has been taken off the list";

// Panels
inline constexpr const char* SubstitutedFont = "%s (substituted by %s)";
inline constexpr const char* InvalidFontSize = "\"%s\" is not a valid font size";
inline constexpr const char* EncodedAs = "Encoded as %s";
// Beside the module's width: its share of the symbology's nominal module.
inline constexpr const char* Magnification = "%s %%";
inline constexpr const char* BarsTooShort =
    "The bars are only %s mm high; scanners need at least %s mm: make the item taller";
inline constexpr const char* ModuleTooNarrow =
    "The module is only %s mm wide; %s needs at least %s mm";
inline constexpr const char* ExportGraphicCaption = "Export barcode graphic";
inline constexpr const char* ExportResolutionPrompt = "Resolution in dots per inch:";
inline constexpr const char* GraphicWritten = "The barcode graphic was written to %s";
inline constexpr const char* UnknownGraphicFormat =
    "The file name \"%s\" does not end in .png, .svg or .pdf";

// The Data source dialog: how many records the choice has, and how many of those shown a print
// would refuse.
inline constexpr const char* DataRecordCountOne = "1 record";
// DataRecordCountOne carries its number in the text and takes no value; this form takes the count.
inline constexpr const char* DataRecordCount = "%s records";
// The first slot reads as one of the two counts above, the second as how many of the shown records
// would be refused.
inline constexpr const char* DataRecordsRefused = "%s; %s of those shown would be refused";

// Clipboard
inline constexpr const char* CannotOpenClipboard = "Cannot open clipboard";

// Designer
inline constexpr const char* DesignControlNotSpecified = "Design control not specified";
inline constexpr const char* DesignControlParentMustBeNil = "Design control parent must be nil";
inline constexpr const char* DesignPanelNotSpecified = "Design panel not specified";
inline constexpr const char* DesignerMustBeActive = "Designer must be active";
inline constexpr const char* DesignerMustBeInactive = "Designer must be inactive";
inline constexpr const char* CurrentDesignerMustBeActive = "Current designer must be active";
inline constexpr const char* DuplicateDesigner = "Duplicate designer: %s";
inline constexpr const char* ComponentsLocked =
    "Some components are locked. Can not delete components";
inline constexpr const char* ComponentLocked =
    "Component \"%s\" or one of its childrens can not\r\nbe deleted because they are locked";
inline constexpr const char* ComponentCannotBeSelected = "Component \"%s\" can not be selected";
inline constexpr const char* DesignPanelUsedByAnother =
    "Design panel \"%s\" is used by another designer";
// The tips beside a dragged item: its top left, or its new size, in the page's unit ("mm").
inline constexpr const char* DragTipPosition = "%s, %s %s";
inline constexpr const char* DragTipSize = "%s x %s %s";
// The grid step typed for a page: more than nothing, and a step that still fits on the page.
inline constexpr const char* GridStepOutOfRange =
    "The grid step must be more than 0 and at most %s %s, the page's width or length";

// Main window
inline constexpr const char* ConfirmCaption = "Confirm";
inline constexpr const char* SaveChangesQuestion = "Changes are not saved! Save them now?";
// The record navigator over the design surface.
inline constexpr const char* RecordOf = "Record %s of %s";
// For a count that stopped before the end of the data source: the second slot is the number
// counted so far, which the records pass.
inline constexpr const char* RecordOfMore = "Record %s of more than %s";
inline constexpr const char* NoRecordsShown = "No records";

// Printing
inline constexpr const char* PrintJobNotReady = "Print job not ready";
inline constexpr const char* PrinterIndexOutOfRange = "Printer index out of range";
inline constexpr const char* PrinterNotPrinting = "Printer is not currently printing";
inline constexpr const char* PrinterNotValid = "Printer selected is not valid";
inline constexpr const char* PrintingInProgress = "Printing in progress";
inline constexpr const char* NoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* IllegalNewPage = "Illegal call to NewPage";
inline constexpr const char* NoPrinterInstalled = "No printer is installed";
// The slot takes a sentence without a stop of its own, since the text adds one before the
// question.
inline constexpr const char* PrintToPdfQuestion = "%s. Print the page to a PDF file instead?";
inline constexpr const char* UnknownPrinter = "There is no printer named \"%s\"";
inline constexpr const char* SpoolerRefused = "The print spooler did not take the job: %s";
inline constexpr const char* SpoolerNotRunning = "The print spooler (CUPS) is not running at %s";
inline constexpr const char* SpoolerNoAnswer = "The print spooler (CUPS) at %s does not answer";
inline constexpr const char* SpoolerError = "The print spooler reports: %s";
inline constexpr const char* PrinterGone =
    "The printer \"%s\" chosen in Printer setup is no longer installed";
inline constexpr const char* NoDefaultPrinterChoose =
    "There is no default printer; choose one of: %s";
inline constexpr const char* ChoosePrinterCaption = "Choose a printer";
inline constexpr const char* ChoosePrinterPrompt = "There is no default printer. Print on:";
// The copies asked for, then the largest a print makes.
inline constexpr const char* CopiesOutOfRange =
    "The document asks for %s copies; a print makes 1 to %s";
inline constexpr const char* NoPaperHolds = "The printer %s takes no paper of %s x %s mm";
// Mixes the two kinds of slot: printer name as text, job number as %d, then the printer's reason
// as text.
inline constexpr const char* PrintSentStopped =
    "The page went to %s as job %d, but the printer is stopped (%s): it prints once the printer "
    "is started again";
// The minus sign is part of the text, so both slots want the bound without a sign.
inline constexpr const char* CalibrationOutOfRange =
    "A calibration offset is a number of millimetres from -%d to %d";
inline constexpr const char* CalibrationSent = "The calibration sheet went to %s as job %d";
inline constexpr const char* NoPageInRange =
    "Nothing was printed: the page range %s leaves out the document's one page";
// Unlike NoPageInRange, the second slot gives the number of sheets the run would have printed.
inline constexpr const char* NoSheetInRange =
    "Nothing was printed: the page range %s leaves out all %s sheets";
inline constexpr const char* PrintSent = "The page went to %s as job %d";
inline constexpr const char* PrintedToFile = "The page was printed to %s";
inline constexpr const char* PreviewPrinted = "The page was printed from the preview";
// The spooler's name of a job whose page has no title and no file yet.
inline constexpr const char* UntitledJob = "Untitled";
inline constexpr const char* PrinterSetupCaption = "Printer setup";
inline constexpr const char* PrinterSetupConfirm = "OK";
inline constexpr const char* PrintProgressCaption = "Printing progress";
// Again a doubled percent sign for one printed sign, after the %d progress value.
inline constexpr const char* PrintProgressInfo = "%d%%  Completed";

// Label layouts and production runs
inline constexpr const char* LabelsNoRoom =
    "%s by %s labels do not fit between the page's margins with these gaps";
inline constexpr const char* TooManyLabels = "A sheet of %s labels is more than the %s a run fills";
inline constexpr const char* ItemOutsideLabel =
    "The item %s does not lie within the first label, which every label of the sheet repeats";
inline constexpr const char* StartOutOfRange =
    "Cannot start at label %s: a sheet has labels 1 to %s";
inline constexpr const char* LabelCopiesOutOfRange = "%s copies of each label: a run makes 1 to %s";
inline constexpr const char* CopiesFromWithoutData =
    "Copies from the column \"%s\" need a data source";
inline constexpr const char* CopiesValue = "\"%s\" is not a number of copies from 0 to %s";
inline constexpr const char* NoCopiesAsked = "The column \"%s\" asks for no copies of any record";
inline constexpr const char* LabelRejected = "Label %s, data field \"%s\": %s";
inline constexpr const char* SerialOverflow =
    "%s serial numbers from %s would pass the largest a document stores";
inline constexpr const char* NextSerialStored =
    "The next serial number, %s, is kept in the document";
// Where a run went, then NextSerialStored.
inline constexpr const char* RunDoneSerialStored = "%s. %s";
inline constexpr const char* SheetOfLabelsQuestion =
    "This page prints its one label once a sheet: %s records make %s sheets. Put a label per "
    "record on a sheet of labels instead?";
// A lower-case phrase that can stand where a plain count would, for counts that did not reach the
// end.
inline constexpr const char* RecordsBeyond = "more than %s";
inline constexpr const char* SheetOfLabelsLayout = "Label layout...";
inline constexpr const char* SheetOfLabelsPages = "One per page";
// The dollar-brace forms are literal examples shown to the user, not slots; only %s and %d are
// filled.
inline constexpr const char* DataFieldHint =
    "A column of the data source, or a template that joins columns, serial numbers and dates: "
    "${sku}${lot}, S${serial}, ${date+30:yyMMdd}";

// Data merge
inline constexpr const char* DataSourceEmpty = "The data source is empty: it has no header line";
inline constexpr const char* DataUnclosedQuote = "Line %s: a quoted field is not closed";
inline constexpr const char* DataFieldCount =
    "Record %s (line %s) has %s fields where the header has %s";
inline constexpr const char* DataNoRecords = "The data source has no records";
inline constexpr const char* DataColumnMissing =
    "Line 1: the data source has no column \"%s\", which the document uses";
inline constexpr const char* SequenceColumnMissing =
    "A number sequence has only the column \"#\"; the document uses \"%s\"";
inline constexpr const char* DataRecordRejected = "Record %s (%s), column \"%s\": %s";
// Lower case and no stop, like the value reasons above, so it can fill the last slot of
// DataRecordRejected.
inline constexpr const char* ValueTooLong =
    "the value has %s characters, more than the %s a barcode takes";
inline constexpr const char* ValueDoesNotFit =
    "the symbol takes %s dots where its item has room for %s at %s dpi";
// As in DataFieldHint, ${column} here is literal text, not a slot.
inline constexpr const char* DataNotUsed =
    "No item uses the data source: give an item a data field or a ${column} in a title";
inline constexpr const char* InvalidSequence =
    "\"%s\" is not a number sequence: give FROM:TO or FROM:TO:STEP, with a step that reaches TO";
inline constexpr const char* SequenceTooLong = "A number sequence has at most %s numbers";
inline constexpr const char* DataFileNotChosen = "Choose the CSV file that holds the records";
inline constexpr const char* DataSourceNotAFile =
    "The data source \"%s\" is a folder, device or pipe, not a file";
inline constexpr const char* DataSourceOutside =
    "The document reads its data from \"%s\", outside its own folder";
inline constexpr const char* DataSourceOutsideCli =
    "The document reads its data from \"%s\", outside its own folder: give --data, or "
    "--allow-outside-data to read that file";
inline constexpr const char* AllowOutsideDataQuestion =
    "This document reads its data from \"%s\", outside its own folder. Read that file?";
inline constexpr const char* StandardInputTooLarge =
    "Standard input holds more than %s GiB of records: give them as a file";

// Check page and the check before a print in the window.
inline constexpr const char* CheckSummaryFails = "%s of %s barcodes would not scan at %s dpi";
inline constexpr const char* CheckSummaryPasses = "Every barcode would scan at %s dpi";
inline constexpr const char* CheckSummaryNone = "The page has no barcode to check";
inline constexpr const char* CheckReportCaption = "Check page";
inline constexpr const char* CheckProgress = "Checking the page as it prints...";
inline constexpr const char* CheckCancelled = "The check was cancelled after %s barcodes";
inline constexpr const char* CheckAskCaption = "Would not scan";
inline constexpr const char* CheckAskMore = "... and %s more";
inline constexpr const char* CheckAskQuestion = "Print anyway?";
inline constexpr const char* CheckPrintAnyway = "Print anyway";
inline constexpr const char* CheckGoBack = "Go back";

// The check before a print: why a symbol would not scan. Lengths in mm, %s-formatted.
inline constexpr const char* CheckModuleNarrow =
    "the module prints %s mm wide (%s dots at %s dpi); %s needs at least %s mm";
inline constexpr const char* CheckBarsThinned =
    "the narrowest bars print %s dots of a %s-dot module: lower the bar reduction";
inline constexpr const char* CheckSpacesClosed =
    "the narrowest spaces print %s dots of a %s-dot module";
// Used in place of a name, with the item's number in the slot.
inline constexpr const char* CheckUnnamedItem = "Item %s";
inline constexpr const char* CheckRatio =
    "the wide elements print %s times the narrow; %s needs %s to %s at this module";
inline constexpr const char* CheckBarsMerged =
    "only %s of its %s bars print apart: the spaces between them close";
// The first slot of each quiet-zone text takes CheckLeft or CheckRight, whose lower-case "the
// left" and "the right" read as the start of the sentence.
inline constexpr const char* CheckQuietZoneInk = "%s quiet zone (%s mm) holds ink of \"%s\"";
inline constexpr const char* CheckQuietZoneOffPaper = "%s quiet zone (%s mm) runs off the paper";
inline constexpr const char* CheckQuietZoneUnprintable =
    "%s quiet zone (%s mm) reaches into the printer's unprintable margin";
inline constexpr const char* CheckSymbolCut = "the symbol is %s dots long; its item holds %s";
inline constexpr const char* CheckOffPaper = "the symbol lies partly off the paper";
inline constexpr const char* CheckOffLabel = "the symbol lies partly off its label";
inline constexpr const char* CheckQuietZoneOffLabel = "%s quiet zone (%s mm) runs off the label";
inline constexpr const char* CheckRecords = "Records";
// The closing note names the command-line option that prints anyway.
inline constexpr const char* CheckRefusesPrint =
    "%s of %s barcodes would not scan; nothing was printed (--no-check prints anyway)";
inline constexpr const char* CheckUnprintable =
    "the symbol lies partly in the printer's unprintable margin";
inline constexpr const char* CheckBarsShort = "the bars are %s mm high; %s needs at least %s mm";
inline constexpr const char* CheckReadsAs = "a decoder reads \"%s\" where it should read \"%s\"";
inline constexpr const char* CheckUnreadable = "a decoder cannot read it";
inline constexpr const char* CheckNotDecodable = "not read back by a decoder";
inline constexpr const char* CheckNoSymbol = "no symbol: %s";
inline constexpr const char* CheckLeft = "the left";
// Begins with a space and an opening parenthesis, so it is appended straight after an item's name.
inline constexpr const char* CheckRecord = " (record %s)";
// Begins with a colon, so it is appended straight after the item's name like CheckRecord.
inline constexpr const char* CheckScans = ": scans (read back)";
inline constexpr const char* CheckScansUnread =
    ": passes the measurements (not read back by a decoder)";
// Ends in a colon and a space so that the reasons follow it directly.
inline constexpr const char* CheckFails = ": would not scan: ";
inline constexpr const char* CheckRight = "the right";

} // namespace Msg
