/*
 * Lists the configuration files of a folder in a table, loading each file into a row of text
 * cells, and hands back the folder and the chosen file name. The path edit drives the listing:
 * each change of its text rebuilds rows_ from the files, sorts them by sort_ and resets the model.
 * The model reads rows_ and sort_ by reference, so the view shows the vector as it stands after
 * each reset. A header click changes sort_ through ClickColumn, refreshes the arrows, re-sorts and
 * keeps the selected file selected. Execute chains load, the modal loop and store, and an event
 * filter places the children of the path and command panels by hand.
 */
#include "app/TFrmListeConfig.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogServices.h"
#include "app/FormFont.h"
#include "model/ConfigFileIo.h"
#include "model/TStrCfgIhm.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// The INI section that LoadSettings and SaveSettings share.
constexpr const char* kSection = "ConfigList";

// The header images: none, a triangle pointing up (ascending), pointing down (descending).
QIcon SortIcon(int image) {
  // The image comes from sort_.images; 0 and any value other than 1 or 2 give an empty icon, so
  // the header shows no arrow.
  if (image != 1 && image != 2) return QIcon();
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(80, 80, 80));
  // Both triangles span x 3..13 and y 5..11 of the 16x16 pixmap; the apex is at y 5 for the up
  // arrow and at y 11 for the down arrow.
  painter.drawPolygon(image == 1 ? QPolygon({QPoint(3, 11), QPoint(13, 11), QPoint(8, 5)})
                                 : QPolygon({QPoint(3, 5), QPoint(13, 5), QPoint(8, 11)}));
  return QIcon(pixmap);
}

QWidget* AddPanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  return panel;
}

// The folder the browser falls back on: the program's data folder.
std::string FallbackFolder() { return IncludeTrailingPathDelimiter(DataFolder()); }

}  // namespace

// The table shows the rows as they are held: no item is built per cell.
class TFrmListeConfig::Model : public QAbstractTableModel {
 public:
  // The model copies nothing: it holds references to the dialog's rows_ and sort_, which the model
  // outlives never, since the dialog is its parent. After changing rows_ the dialog must call
  // Reset, and after changing sort_.images it must call HeaderChanged. The three icons are built
  // once, indexed by header image value.
  Model(const std::vector<ConfigRow>& rows, const ConfigListSort& sort, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), sort_(sort) {
    for (int image = 0; image < 3; ++image) icons_[static_cast<size_t>(image)] = SortIcon(image);
  }
  // Flat table: only the invisible root has rows, so any valid parent reports none.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kConfigListColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    // A row index past the end of rows_ yields an empty value instead of an out-of-range read.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    if (role == Qt::DisplayRole)
      return ToQString(rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())]);
    // Column 4 is centred, both in its cells and in its header (see headerData).
    if (role == Qt::TextAlignmentRole && index.column() == 4) return int(Qt::AlignCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= kConfigListColumns) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
      return QString::fromUtf8(kConfigListLayout[static_cast<size_t>(section)].caption);
    // The arrow of each column is the icon whose index is that column's entry in sort_.images.
    if (role == Qt::DecorationRole) return icons_[static_cast<size_t>(sort_.images[static_cast<size_t>(section)])];
    if (role == Qt::TextAlignmentRole && section == 4) return int(Qt::AlignCenter);
    return {};
  }
  // rows_ has already been changed in place by the dialog; the empty reset only makes the view
  // re-read every row.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // Tells the view that every column header changed, so it asks again for the decoration and
  // redraws the arrows.
  void HeaderChanged() { emit headerDataChanged(Qt::Horizontal, 0, kConfigListColumns - 1); }

 private:
  const std::vector<ConfigRow>& rows_;
  const ConfigListSort& sort_;
  std::array<QIcon, 3> icons_;
};

// Three stacked panels: the path bar at a fixed 21 px, the table with stretch factor 1 taking all
// extra height, and the command bar at a fixed 41 px.
TFrmListeConfig::TFrmListeConfig(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmListeConfig");
  setWindowTitle("Liste configuration");
  ApplyFormFont(this);
  resize(945, 750);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PPath = AddPanel(this, "PPath");
  PPath->setFixedHeight(21);
  BtnPath = new QPushButton("...", PPath);
  BtnPath->setObjectName("BtnPath");
  BtnPath->setGeometry(0, 0, 33, 21);
  EdPath = new QLineEdit(PPath);
  EdPath->setObjectName("EdPath");
  // The first width fills the 945 px window; eventFilter recomputes it at each resize of the
  // panel.
  EdPath->setGeometry(33, 0, 945 - 33, 21);
  PPath->installEventFilter(this);
  layout->addWidget(PPath);

  PTab = AddPanel(this, "PTab");
  auto* tabLayout = new QVBoxLayout(PTab);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  ListView1 = new QTableView(PTab);
  ListView1->setObjectName("ListView1");
  // The model is built on rows_ and sort_, members already constructed when the body runs.
  model_ = new Model(rows_, sort_, this);
  ListView1->setModel(model_);
  ListView1->setShowGrid(true);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setWordWrap(false);
  ListView1->verticalHeader()->hide();
  ListView1->verticalHeader()->setDefaultSectionSize(18);
  ListView1->horizontalHeader()->setSectionsClickable(true);
  ListView1->horizontalHeader()->setHighlightSections(false);
  // A caption wider than its column ends in "...", and shows whole in its tooltip.
  ListView1->horizontalHeader()->setTextElideMode(Qt::ElideRight);
  ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Starting widths from kConfigListLayout; LoadSettings may replace them later.
  for (int c = 0; c < kConfigListColumns; ++c) ListView1->setColumnWidth(c, kConfigListLayout[static_cast<size_t>(c)].width);
  tabLayout->addWidget(ListView1);
  layout->addWidget(PTab, 1);

  PCmd = AddPanel(this, "PCmd");
  PCmd->setFixedHeight(41);
  BOk = new QPushButton("OK", PCmd);
  BOk->setObjectName("BOk");
  BOk->setDefault(true);
  BCancel = new QPushButton("Annuler", PCmd);
  BCancel->setObjectName("BCancel");
  // Both buttons start at x 0; they get their real x positions at the first resize event of PCmd.
  for (QPushButton* b : {BOk, BCancel}) b->setGeometry(0, 8, 75, 25);
  PCmd->installEventFilter(this);
  layout->addWidget(PCmd);

  connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Every change of the path, typed or set by load or BtnPathClick, relists the folder, so each
  // keystroke reloads all its files.
  connect(EdPath, &QLineEdit::textChanged, this, &TFrmListeConfig::EdPathChange);
  connect(BtnPath, &QPushButton::clicked, this, &TFrmListeConfig::BtnPathClick);
  connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmListeConfig::ListView1ColumnClick);
  connect(ListView1, &QTableView::doubleClicked, this, &TFrmListeConfig::ListView1DblClick);
}

// Places the children of the two hand-laid panels when they resize; the event is always passed on
// to the base class, never consumed.
bool TFrmListeConfig::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == PPath) {
      // The edit takes all the width right of the button and the full panel height.
      EdPath->setGeometry(BtnPath->width(), 0, PPath->width() - BtnPath->width(), PPath->height());
    } else if (watched == PCmd) {
      // CommandButtonLefts gives both x positions from the panel and button widths; the y of 8 set
      // at construction is kept.
      const auto lefts = CommandButtonLefts(PCmd->width(), BOk->width(), BCancel->width());
      BOk->move(lefts[0], BOk->y());
      BCancel->move(lefts[1], BCancel->y());
    }
  }
  return QDialog::eventFilter(watched, event);
}

int TFrmListeConfig::Execute(std::string& folder, std::string& file) {
  load(folder, file);
  return store(exec() == QDialog::Accepted, folder, file);
}

void TFrmListeConfig::load(std::string& folder, const std::string& file) {
  // An empty or missing folder is replaced in the caller's string at once, so the caller sees the
  // data folder even if the user cancels.
  if (folder.empty() || !DirectoryExists(folder)) folder = FallbackFolder();
  const QString path = QString::fromStdString(folder);
  // setText emits textChanged only on a real change; when the edit already holds the path,
  // EdPathChange is called directly so the folder is reread at every opening.
  if (EdPath->text() == path)
    EdPathChange();
  else
    EdPath->setText(path);
  // Only the name part of the file is matched against column 0.
  const std::string name = FileNameOfPath(file);
  // Scanning backward selects the last row with that name; with no match, the selection stays
  // empty as ShowRows left it.
  for (int r = static_cast<int>(rows_.size()) - 1; r >= 0; --r) {
    if (rows_[static_cast<size_t>(r)][0] == name) {
      ListView1->selectRow(r);
      break;
    }
  }
  BCancel->setFocus();
}

// Cancel returns 2 and leaves both strings as load left them. On OK the folder is always taken
// from the edit, but without a selected row 2 is returned and file stays unchanged.
int TFrmListeConfig::store(bool confirmed, std::string& folder, std::string& file) {
  if (!confirmed) return 2;
  folder = EdPath->text().toStdString();
  const int row = SelectedRow();
  if (row < 0) return 2;
  file = rows_[static_cast<size_t>(row)][0];
  return 1;
}

// Returns -1 when nothing is selected or when the selected row lies outside rows_.
int TFrmListeConfig::SelectedRow() const {
  const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
  if (rows.isEmpty()) return -1;
  const int row = rows.first().row();
  return row < static_cast<int>(rows_.size()) ? row : -1;
}

void TFrmListeConfig::EdPathChange() {
  // The list is rebuilt from nothing each time; a missing folder gives an empty table.
  rows_.clear();
  const std::string folder = EdPath->text().toStdString();
  if (DirectoryExists(folder)) {
    for (const std::string& name : ListConfigFiles(folder)) {
      // Each file is read with a store of its own; one that cannot be read keeps its row with empty cells.
      try {
        ConfigFileStore store;
        TStrCfgIhm config;
        LoadConfigFile(store, IncludeTrailingPathDelimiter(folder) + name, config);
        rows_.push_back(MakeConfigRow(name, config));
      } catch (const std::exception&) {
        rows_.push_back(MakeUnreadableRow(name));
      }
    }
  }
  // New rows take the current sort order before they are shown.
  SortRows();
  ShowRows();
}

// stable_sort keeps the listing order among equal keys. CompareConfigKeys gets both the parsed
// number and the text of each cell and the direction, so descending order is decided in the
// comparison rather than by reversing afterwards.
void TFrmListeConfig::SortRows() {
  // Each cell of the column is read as a number once, not at every comparison.
  const size_t column = static_cast<size_t>(sort_.column);
  struct Key {
    bool number;
    double value;
    size_t row;
  };
  // The keys are sorted instead of the rows, so each row is moved only once, after the sort.
  std::vector<Key> keys(rows_.size());
  for (size_t r = 0; r < rows_.size(); ++r) {
    keys[r].row = r;
    keys[r].number = TryStrToFloat(rows_[r][column], keys[r].value);
  }
  std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    return CompareConfigKeys(a.number, a.value, rows_[a.row][column], b.number, b.value, rows_[b.row][column],
                             sort_.descending) < 0;
  });
  std::vector<ConfigRow> sorted;
  sorted.reserve(rows_.size());
  // Rows are moved out in key order; the emptied old vector is swapped away.
  for (const Key& k : keys) sorted.push_back(std::move(rows_[k.row]));
  rows_.swap(sorted);
}

void TFrmListeConfig::ShowRows() {
  // After a reorder an old selection would point at another file, so it is dropped; the callers
  // reselect by name where needed.
  model_->Reset();
  ListView1->clearSelection();
}

void TFrmListeConfig::ShowHeaderImages() { model_->HeaderChanged(); }

void TFrmListeConfig::ListView1ColumnClick(int column) {
  // The name is kept, not the index, because the sort moves rows.
  const int selected = SelectedRow();
  const std::string selectedName = selected >= 0 ? rows_[static_cast<size_t>(selected)][0] : std::string();
  // ClickColumn derives the new column, direction and header images from the old state; the arrows
  // are refreshed before the rows are sorted.
  sort_ = ClickColumn(sort_, column);
  ShowHeaderImages();
  SortRows();
  ShowRows();
  // The selection follows its row.
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
    if (selected >= 0 && rows_[static_cast<size_t>(r)][0] == selectedName) ListView1->selectRow(r);
}

// The clicks of the double-click also select the row, which store then reads.
void TFrmListeConfig::ListView1DblClick() { accept(); }

// Starts the file dialog in the current folder, or in the data folder when that one does not
// exist, and keeps only the folder of the chosen file; setting the path relists it. Cancelling
// leaves the path unchanged.
void TFrmListeConfig::BtnPathClick() {
  std::string start = EdPath->text().toStdString();
  if (!DirectoryExists(start)) start = FallbackFolder();
  FileDialogRequest request = ConfigFileDialog(false, start, "");
  const auto chosen = RunFileDialog(request, this);
  if (!chosen) return;
  EdPath->setText(QString::fromStdString(ExtractFilePath(chosen->toStdString())));
}

// Missing keys keep the current size and widths. A width read from the file is clamped to 0..2000:
// 5000 becomes 2000, -3 becomes 0.
void TFrmListeConfig::LoadSettings(IniFile& ini) {
  resize(ini.ReadInteger(kSection, "Width", width()), ini.ReadInteger(kSection, "Height", height()));
  for (int c = 0; c < kConfigListColumns; ++c) {
    // The keys are numbered from 1: column 0 is read from ColumnWidth_1.
    const int w = ini.ReadInteger(kSection, "ColumnWidth_" + std::to_string(c + 1), ListView1->columnWidth(c));
    ListView1->setColumnWidth(c, std::clamp(w, 0, 2000));
  }
}

// Writes exactly the keys LoadSettings reads.
void TFrmListeConfig::SaveSettings(IniFile& ini) {
  ini.WriteInteger(kSection, "Width", width());
  ini.WriteInteger(kSection, "Height", height());
  for (int c = 0; c < kConfigListColumns; ++c)
    ini.WriteInteger(kSection, "ColumnWidth_" + std::to_string(c + 1), ListView1->columnWidth(c));
}

}  // namespace ovr
