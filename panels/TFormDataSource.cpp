/*
 * A dialog for where a page's records come from (none, a CSV file relative to the document's
 * folder, or a number sequence) and its merge mode. The constructor loads the choice from the
 * page. Every change of choice, file name, sequence figure or merge mode then runs ShowPreview.
 * ShowPreview opens the source through OpenChosen, reads up to PreviewRecords records, counts the
 * rest, and tries each shown record with RefusedRecords on FPage, a private copy of the page, so
 * that refused rows are coloured and carry their reason. accept reads the source again and stays
 * open if that fails.
 */
#include "panels/TFormDataSource.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "document/DataMerge.h"

#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace {

// A light red behind a row a print would refuse, readable under black text.
constexpr QRgb RefusedRowColour = qRgb(255, 205, 205);

// The constructor clamps a stored sequence's figures into this range before showing them.
QSpinBox* SequenceField(int Value) {
    auto* Field = new QSpinBox;
    // Whole numbers either way; NumberSequence refuses a step that does not reach TO.
    Field->setRange(-999999999, 999999999);
    Field->setValue(Value);
    Field->setMinimumWidth(90);
    return Field;
}

// One record of a sample, as a source of its own, for the run's check.
class TOneRecord final : public TDataSource {
public:
    // Holds references rather than copies of the sample's columns and record, so the sample must
    // outlive this source.
    TOneRecord(const TDataSample& Sample, const TCsvRecord& Record)
        : FColumns(Sample.Columns), FRecord(Record), FSequence(Sample.Sequence) {}
    const std::vector<QString>& Columns() const override { return FColumns; }
    bool Sequence() const override { return FSequence; }
    void Rewind() override { FRead = false; }
    // Yields its one record once; later calls return false until Rewind.
    bool Next(TCsvRecord& Record) override {
        if (FRead)
            return false;
        Record = FRecord;
        FRead = true;
        return true;
    }

private:
    const std::vector<QString>& FColumns;
    const TCsvRecord& FRecord;
    bool FSequence;
    bool FRead = false;
};

QString RecordCount(std::int64_t Count) {
    // Only a count of exactly one takes the singular message; zero and every other count use the
    // numbered form.
    if (Count == 1)
        return QString::fromUtf8(Msg::DataRecordCountOne);
    return QString::fromStdString(Format(Msg::DataRecordCount, {std::to_string(Count)}));
}

} // namespace

TDataSample ReadDataSample(TDataSource& Source, int Count) {
    TDataSample Sample;
    Sample.Columns = Source.Columns();
    Sample.Sequence = Source.Sequence();
    TCsvRecord Record;
    // Stops at Count records or when the source runs out, so a Count of zero or less reads
    // nothing. An error from Next is not caught here.
    while (static_cast<int>(Sample.Records.size()) < Count && Source.Next(Record))
        Sample.Records.push_back(Record);
    return Sample;
}

std::vector<QString> RefusedRecords(const TReportPage& Page, const TDataSample& Sample) {
    // One entry per sample record; an empty string means the record is taken.
    std::vector<QString> Refused(Sample.Records.size());
    for (std::size_t Row = 0; Row < Sample.Records.size(); ++Row) {
        TOneRecord One(Sample, Sample.Records[Row]);
        // A run fills the page it is given.
        TReportPage Copy(Page);
        // The optional lets the run be built inside the try and still be used after it.
        std::optional<TMergeRun> Run;
        try {
            Run.emplace(Copy, &One);
        } catch (const TException&) {
            // The page takes no record from these columns: a matter of the page, not the rows.
            return std::vector<QString>(Sample.Records.size());
        }
        try {
            Run->Check();
        } catch (const TException& Error) {
            // Only a TException from Check counts as a refusal. Any other exception leaves this
            // function, and in ShowPreview it ends up in the catch that shows L_Error.
            Refused[Row] = QString::fromUtf8(Error.what());
        }
    }
    return Refused;
}

TFormDataSource::TFormDataSource(const TReportPage& Page, const QString& Folder, TAsk Ask,
                                 QWidget* Parent)
    : QDialog(Parent), FAsk(std::move(Ask)), FFolder(Folder),
      FPage(std::make_unique<TReportPage>(Page)) {
    setObjectName(QStringLiteral("FormDataSource"));
    setWindowTitle(QStringLiteral("Data source"));

    RB_None = new QRadioButton(QStringLiteral("None"));
    RB_CsvFile = new QRadioButton(QStringLiteral("CSV file"));
    RB_Sequence = new QRadioButton(QStringLiteral("Number sequence"));
    E_FileName = new QLineEdit;
    E_FileName->setMinimumWidth(280);
    B_Browse = new QPushButton(QStringLiteral("Browse..."));
    E_From = SequenceField(1);
    E_To = SequenceField(100);
    E_Step = SequenceField(1);
    CB_MergeMode = new QComboBox;
    CB_MergeMode->addItem(QStringLiteral("One record per page"));
    CB_MergeMode->addItem(QStringLiteral("One record per item"));
    G_Preview = new QTableWidget;
    G_Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Preview->setSelectionMode(QAbstractItemView::NoSelection);
    G_Preview->setMinimumHeight(180);
    L_Count = new QLabel;
    L_Error = new QLabel;
    L_Error->setWordWrap(true);
    L_Error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Error->setMinimumHeight(180);
    L_Error->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // L_Error and G_Preview take turns in the same place: the label appears only when reading the
    // chosen source fails.
    L_Error->hide();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* Source = new QGroupBox(QStringLiteral("Records"));
    auto* SourceGrid = new QGridLayout(Source);
    SourceGrid->addWidget(RB_None, 0, 0);
    SourceGrid->addWidget(RB_CsvFile, 1, 0);
    SourceGrid->addWidget(E_FileName, 1, 1);
    SourceGrid->addWidget(B_Browse, 1, 2);
    SourceGrid->addWidget(RB_Sequence, 2, 0);
    auto* Numbers = new QHBoxLayout;
    for (const auto& [Caption, Field] :
         {std::pair{"From", E_From}, std::pair{"To", E_To}, std::pair{"Step", E_Step}}) {
        Numbers->addWidget(new QLabel(QString::fromLatin1(Caption)));
        Numbers->addWidget(Field);
    }
    Numbers->addStretch(1);
    SourceGrid->addLayout(Numbers, 2, 1, 1, 2);
    SourceGrid->setColumnStretch(1, 1);

    auto* Mode = new QHBoxLayout;
    Mode->addWidget(new QLabel(QStringLiteral("Merge mode")));
    Mode->addWidget(CB_MergeMode);
    Mode->addStretch(1);

    auto* Column = new QVBoxLayout(this);
    Column->addWidget(Source);
    Column->addLayout(Mode);
    Column->addWidget(new QLabel(QStringLiteral("First %1 records").arg(PreviewRecords)));
    Column->addWidget(G_Preview, 1);
    Column->addWidget(L_Error, 1);
    Column->addWidget(L_Count);
    Column->addWidget(Buttons);
    resize(600, 440);

    const QString Stored = Page.DataSource();
    // The combo's item order follows TMergeMode's values; MergeModeValue maps the index back.
    CB_MergeMode->setCurrentIndex(static_cast<int>(Page.MergeMode()));
    if (Stored.isEmpty()) {
        RB_None->setChecked(true);
    } else if (TSequence::Names(Stored)) {
        RB_Sequence->setChecked(true);
        // If the stored text is recognised as a sequence but cannot be parsed, the fields keep
        // their defaults of 1, 100 and 1.
        if (const std::optional<TSequence> Sequence = TSequence::Named(Stored))
            for (const auto& [Field, Value] :
                 {std::pair{E_From, Sequence->From}, std::pair{E_To, Sequence->To},
                  std::pair{E_Step, Sequence->Step}})
                Field->setValue(static_cast<int>(
                    std::clamp<std::int64_t>(Value, Field->minimum(), Field->maximum())));
    } else {
        RB_CsvFile->setChecked(true);
        // A stored relative name is made absolute against the folder, and cleanPath removes "."
        // and ".." parts. With folder /docs and "../data/a.csv" stored, the field shows
        // /data/a.csv.
        E_FileName->setText(QDir::cleanPath(QDir(FFolder).absoluteFilePath(Stored)));
    }

    for (QRadioButton* Choice : {RB_None, RB_CsvFile, RB_Sequence})
        connect(Choice, &QRadioButton::toggled, this, [this](bool On) {
            if (On)
                RB_SourceClick();
        });
    // editingFinished rather than every keystroke, so the file is opened only when typing ends.
    connect(E_FileName, &QLineEdit::editingFinished, this, &TFormDataSource::ShowPreview);
    connect(B_Browse, &QPushButton::clicked, this, &TFormDataSource::B_BrowseClick);
    for (QSpinBox* Field : {E_From, E_To, E_Step})
        connect(Field, &QSpinBox::valueChanged, this, &TFormDataSource::ShowPreview);
    // The merge mode decides which items a record reaches, and so what refuses it.
    connect(CB_MergeMode, &QComboBox::currentIndexChanged, this, &TFormDataSource::ShowPreview);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TFormDataSource::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TFormDataSource::reject);
    // The buttons were checked before these connections existed, so this call sets the enabled
    // fields and draws the first preview.
    RB_SourceClick();
}

TFormDataSource::~TFormDataSource() = default;

TSequence TFormDataSource::ChosenSequence() const {
    return {E_From->value(), E_To->value(), E_Step->value()};
}

QString TFormDataSource::DataSourceValue() const {
    if (RB_CsvFile->isChecked()) {
        const QDir Folder(FFolder);
        return Folder.relativeFilePath(Folder.absoluteFilePath(E_FileName->text()));
    }
    if (RB_Sequence->isChecked())
        return ChosenSequence().DataSource();
    return {};
}

TMergeMode TFormDataSource::MergeModeValue() const {
    // Any index other than record-per-item, including -1 for no selection, gives record-per-page.
    return CB_MergeMode->currentIndex() == static_cast<int>(mmRecordPerItem) ? mmRecordPerItem
                                                                             : mmRecordPerPage;
}

std::unique_ptr<TDataSource> TFormDataSource::OpenChosen() const {
    if (RB_CsvFile->isChecked()) {
        // A blank or all-space name raises rather than resolving to the folder itself.
        if (E_FileName->text().trimmed().isEmpty())
            Raise(Msg::DataFileNotChosen);
        return OpenDataFile(QDir(FFolder).absoluteFilePath(E_FileName->text()));
    }
    if (RB_Sequence->isChecked())
        return NumberSequence(ChosenSequence());
    return nullptr;
}

void TFormDataSource::RB_SourceClick() {
    const bool File = RB_CsvFile->isChecked();
    const bool Numbers = RB_Sequence->isChecked();
    E_FileName->setEnabled(File);
    B_Browse->setEnabled(File);
    for (QSpinBox* Field : {E_From, E_To, E_Step})
        Field->setEnabled(Numbers);
    ShowPreview();
}

void TFormDataSource::B_BrowseClick() {
    QString Name = E_FileName->text();
    // FileName returns false when the user gives up; otherwise Name comes back as the chosen file.
    if (!FAsk.FileName(this, Name, FFolder))
        return;
    E_FileName->setText(Name);
    ShowPreview();
}

void TFormDataSource::ShowPreview() {
    G_Preview->clear();
    // Clearing the items alone would keep the old rows and columns; resetting the counts leaves an
    // empty table for None.
    G_Preview->setRowCount(0);
    G_Preview->setColumnCount(0);
    L_Count->clear();
    try {
        const std::unique_ptr<TDataSource> Source = OpenChosen();
        // With None chosen there is no source, so the table stays empty and no count is shown.
        if (Source) {
            const TDataSample Sample = ReadDataSample(*Source, PreviewRecords);
            // The rest only counted: a reader's pass, as a print makes before it starts.
            std::int64_t Count = static_cast<std::int64_t>(Sample.Records.size());
            // The loop goes on from where the sample stopped, so Count ends as the total number of
            // records.
            for (TCsvRecord Record; Source->Next(Record);)
                ++Count;
            // The merge mode is set on the copy first, because it decides which items a record
            // reaches and so what refuses it.
            FPage->SetMergeMode(MergeModeValue());
            const std::vector<QString> Refused = RefusedRecords(*FPage, Sample);
            QStringList Headers;
            for (const QString& Column : Sample.Columns)
                Headers << Column;
            G_Preview->setColumnCount(static_cast<int>(Headers.size()));
            G_Preview->setHorizontalHeaderLabels(Headers);
            G_Preview->setRowCount(static_cast<int>(Sample.Records.size()));
            QStringList Numbers;
            for (std::size_t Row = 0; Row < Sample.Records.size(); ++Row) {
                const TCsvRecord& Record = Sample.Records[Row];
                // The row headers show each record's own Number, not its place in the sample.
                Numbers << QString::number(Record.Number);
                // A record with fewer fields than there are columns leaves the remaining cells
                // without an item.
                for (std::size_t Field = 0; Field < Record.Fields.size(); ++Field)
                    G_Preview->setItem(static_cast<int>(Row), static_cast<int>(Field),
                                       new QTableWidgetItem(Record.Fields[Field]));
            }
            G_Preview->setVerticalHeaderLabels(Numbers);
            // A refused row is marked, its reason on every cell.
            std::int64_t Marked = 0;
            for (std::size_t Row = 0; Row < Refused.size(); ++Row) {
                if (Refused[Row].isEmpty())
                    continue;
                ++Marked;
                for (int Field = 0; Field < G_Preview->columnCount(); ++Field) {
                    QTableWidgetItem* Cell = G_Preview->item(static_cast<int>(Row), Field);
                    // A cell with no item gets an empty one, so the colour and tooltip cover the
                    // whole row.
                    if (Cell == nullptr) {
                        Cell = new QTableWidgetItem;
                        G_Preview->setItem(static_cast<int>(Row), Field, Cell);
                    }
                    Cell->setBackground(QColor(RefusedRowColour));
                    Cell->setToolTip(Refused[Row]);
                }
                if (QTableWidgetItem* Header = G_Preview->verticalHeaderItem(static_cast<int>(Row)))
                    Header->setToolTip(Refused[Row]);
            }
            G_Preview->resizeColumnsToContents();
            const QString Counted = RecordCount(Count);
            // For example, 30 records with 2 refused give DataRecordsRefused filled with the
            // RecordCount text and "2"; with none refused only the count shows.
            L_Count->setText(Marked == 0 ? Counted
                                         : QString::fromStdString(Format(
                                               Msg::DataRecordsRefused,
                                               {Counted.toStdString(), std::to_string(Marked)})));
        }
        // Reached both on success and for None, so an earlier error disappears once the choice
        // reads.
        L_Error->hide();
        L_Error->clear();
        G_Preview->show();
    } catch (const std::exception& Error) {
        L_Error->setText(QString::fromStdString(Error.what()));
        G_Preview->hide();
        L_Error->show();
    }
}

void TFormDataSource::accept() {
    // Opens the source again, because the file may have changed since the preview. Only the first
    // PreviewRecords records are read, so a fault further into the file does not block OK.
    try {
        if (const std::unique_ptr<TDataSource> Source = OpenChosen())
            ReadDataSample(*Source, PreviewRecords);
    } catch (const std::exception& Error) {
        FAsk.Error(this, QString::fromStdString(Error.what()));
        return;
    }
    QDialog::accept();
}
