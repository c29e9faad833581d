#include "app/TFrmListeConfig.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogServices.h"
#include "app/FormFont.h"
#include "model/ConfigFileIo.h"
#include "model/TStrCfgIhm.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

constexpr const char* kSection = "ConfigList";

// The header images: none, a triangle pointing up (ascending), pointing down (descending).
QIcon SortIcon(int image) {
  if (image != 1 && image != 2) return QIcon();
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(80, 80, 80));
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
  EdPath->setGeometry(33, 0, 945 - 33, 21);
  PPath->installEventFilter(this);
  layout->addWidget(PPath);

  PTab = AddPanel(this, "PTab");
  auto* tabLayout = new QVBoxLayout(PTab);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  ListView1 = new QTableWidget(0, kConfigListColumns, PTab);
  ListView1->setObjectName("ListView1");
  ListView1->setShowGrid(true);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->verticalHeader()->hide();
  ListView1->verticalHeader()->setDefaultSectionSize(18);
  ListView1->horizontalHeader()->setSectionsClickable(true);
  ListView1->horizontalHeader()->setHighlightSections(false);
  for (int c = 0; c < kConfigListColumns; ++c) {
    const ConfigListColumn& column = kConfigListLayout[static_cast<size_t>(c)];
    auto* header = new QTableWidgetItem(QString::fromUtf8(column.caption));
    if (c == 4) header->setTextAlignment(Qt::AlignCenter);
    ListView1->setHorizontalHeaderItem(c, header);
    ListView1->setColumnWidth(c, column.width);
  }
  tabLayout->addWidget(ListView1);
  layout->addWidget(PTab, 1);

  PCmd = AddPanel(this, "PCmd");
  PCmd->setFixedHeight(41);
  BOk = new QPushButton("OK", PCmd);
  BOk->setObjectName("BOk");
  BOk->setDefault(true);
  BCancel = new QPushButton("Annuler", PCmd);
  BCancel->setObjectName("BCancel");
  for (QPushButton* b : {BOk, BCancel}) b->setGeometry(0, 8, 75, 25);
  PCmd->installEventFilter(this);
  layout->addWidget(PCmd);

  connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(EdPath, &QLineEdit::textChanged, this, &TFrmListeConfig::EdPathChange);
  connect(BtnPath, &QPushButton::clicked, this, &TFrmListeConfig::BtnPathClick);
  connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmListeConfig::ListView1ColumnClick);
  connect(ListView1, &QTableWidget::cellDoubleClicked, this, &TFrmListeConfig::ListView1DblClick);
  ShowHeaderImages();
}

bool TFrmListeConfig::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == PPath) {
      EdPath->setGeometry(BtnPath->width(), 0, PPath->width() - BtnPath->width(), PPath->height());
    } else if (watched == PCmd) {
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
  if (folder.empty() || !DirectoryExists(folder)) folder = FallbackFolder();
  const QString path = QString::fromStdString(folder);
  if (EdPath->text() == path)
    EdPathChange();
  else
    EdPath->setText(path);
  const std::string name = FileNameOfPath(file);
  for (int r = static_cast<int>(rows_.size()) - 1; r >= 0; --r) {
    if (rows_[static_cast<size_t>(r)][0] == name) {
      ListView1->selectRow(r);
      break;
    }
  }
  BCancel->setFocus();
}

int TFrmListeConfig::store(bool confirmed, std::string& folder, std::string& file) {
  if (!confirmed) return 2;
  folder = EdPath->text().toStdString();
  const int row = SelectedRow();
  if (row < 0) return 2;
  file = rows_[static_cast<size_t>(row)][0];
  return 1;
}

int TFrmListeConfig::SelectedRow() const {
  const QList<QTableWidgetSelectionRange> ranges = ListView1->selectedRanges();
  if (ranges.isEmpty()) return -1;
  const int row = ranges.first().topRow();
  return row < static_cast<int>(rows_.size()) ? row : -1;
}

void TFrmListeConfig::EdPathChange() {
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
  SortRows();
  ShowRows();
}

void TFrmListeConfig::SortRows() {
  const size_t column = static_cast<size_t>(sort_.column);
  std::stable_sort(rows_.begin(), rows_.end(), [&](const ConfigRow& a, const ConfigRow& b) {
    return CompareConfigCells(a[column], b[column], sort_.descending) < 0;
  });
}

void TFrmListeConfig::ShowRows() {
  ListView1->clearSelection();
  ListView1->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    for (int c = 0; c < kConfigListColumns; ++c) {
      auto* item = new QTableWidgetItem(ToQString(rows_[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      if (c == 4) item->setTextAlignment(Qt::AlignCenter);
      ListView1->setItem(r, c, item);
    }
  }
  ListView1->setCurrentItem(nullptr);
  ListView1->clearSelection();
}

void TFrmListeConfig::ShowHeaderImages() {
  for (int c = 0; c < kConfigListColumns; ++c)
    ListView1->horizontalHeaderItem(c)->setIcon(SortIcon(sort_.images[static_cast<size_t>(c)]));
}

void TFrmListeConfig::ListView1ColumnClick(int column) {
  const int selected = SelectedRow();
  const std::string selectedName = selected >= 0 ? rows_[static_cast<size_t>(selected)][0] : std::string();
  sort_ = ClickColumn(sort_, column);
  ShowHeaderImages();
  SortRows();
  ShowRows();
  // The selection follows its row.
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
    if (selected >= 0 && rows_[static_cast<size_t>(r)][0] == selectedName) ListView1->selectRow(r);
}

void TFrmListeConfig::ListView1DblClick() { accept(); }

void TFrmListeConfig::BtnPathClick() {
  std::string start = EdPath->text().toStdString();
  if (!DirectoryExists(start)) start = FallbackFolder();
  FileDialogRequest request = ConfigFileDialog(false, start, "");
  const auto chosen = RunFileDialog(request, this);
  if (!chosen) return;
  EdPath->setText(QString::fromStdString(ExtractFilePath(chosen->toStdString())));
}

void TFrmListeConfig::LoadSettings(IniFile& ini) {
  resize(ini.ReadInteger(kSection, "Width", width()), ini.ReadInteger(kSection, "Height", height()));
  for (int c = 0; c < kConfigListColumns; ++c) {
    const int w = ini.ReadInteger(kSection, "ColumnWidth_" + std::to_string(c + 1), ListView1->columnWidth(c));
    ListView1->setColumnWidth(c, std::clamp(w, 0, 2000));
  }
}

void TFrmListeConfig::SaveSettings(IniFile& ini) {
  ini.WriteInteger(kSection, "Width", width());
  ini.WriteInteger(kSection, "Height", height());
  for (int c = 0; c < kConfigListColumns; ++c)
    ini.WriteInteger(kSection, "ColumnWidth_" + std::to_string(c + 1), ListView1->columnWidth(c));
}

}  // namespace ovr
