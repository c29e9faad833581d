#pragma once
// The configuration file browser "Liste configuration": the configuration files of a folder in a table, one row
// a file with the main values of its configuration, sorted by any column, to pick one.
#include <QDialog>
#include <string>
#include <vector>

#include "app/ConfigListRules.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace ovr {

class IniFile;

class TFrmListeConfig : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmListeConfig(QWidget* parent = nullptr);

  // The browser on a folder and a file, both updated: 1 when the user confirmed with a row selected, else 2.
  int Execute(std::string& folder, std::string& file);
  // Its steps: list the folder (the data folder when it does not exist, handed back at once) and select the
  // file's row; run the dialog; hand back the folder and the chosen file on confirmation.
  void load(std::string& folder, const std::string& file);
  int store(bool confirmed, std::string& folder, std::string& file);

  void LoadSettings(IniFile& ini);
  void SaveSettings(IniFile& ini);

  void EdPathChange();
  void BtnPathClick();
  void ListView1ColumnClick(int column);
  void ListView1DblClick();

  // The rows listed, in the order shown.
  const std::vector<ConfigRow>& Rows() const { return rows_; }
  const ConfigListSort& Sort() const { return sort_; }
  int SelectedRow() const;

  QWidget* PPath = nullptr;
  QPushButton* BtnPath = nullptr;
  QLineEdit* EdPath = nullptr;
  QWidget* PTab = nullptr;
  QTableView* ListView1 = nullptr;
  QWidget* PCmd = nullptr;
  QPushButton* BOk = nullptr;
  QPushButton* BCancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SortRows();
  void ShowRows();
  void ShowHeaderImages();

  std::vector<ConfigRow> rows_;
  ConfigListSort sort_;
  class Model;
  Model* model_ = nullptr;
};

}  // namespace ovr
