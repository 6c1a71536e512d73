// The file dialogs of the Qt backend: which files a dialog offers comes from the program's
// TFileKind; what is done with the chosen file is the program's affair.
#include "qtbackend.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Returns Qt's name filter for kind: "Control nets (*.cpt)", "Pictures (*.png *.bmp)"; every file without extensions.
QString NameFilterOf(const TFileKind& kind)
{
    QStringList patterns;
    for (const std::string& extension : kind.Extensions) patterns << "*." + ToQString(extension);
    if (patterns.isEmpty()) patterns << "*";
    return ToQString(kind.Description) + " (" + patterns.join(' ') + ")";
}

// Returns the single file the user chose in a modal file dialog set up as dialog, or "" on a cancel.
// The dialog blocks every other window of the program while it is open, as the error box does.
QString ChosenIn(QFileDialog& dialog, const TFileKind& kind)
{
    dialog.setNameFilter(NameFilterOf(kind));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.size() == 1 ? files.front() : QString();
}

} // namespace

void TQtBackend::ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen)
{
    QString path;
    {
        QFileDialog dialog(QApplication::activeWindow(), "Open");
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        path = ChosenIn(dialog, kind);
    } // the dialog is gone before the program reads the file (and perhaps reports an error)
    if (path.isEmpty()) return;
    chosen(TChosenFile{ToUtf8(path), ToUtf8(path), std::nullopt});
}

void TQtBackend::ChooseFileToSave(const TFileKind& kind, const std::string& suggestedName,
                                  std::function<void(const std::string&)> chosen)
{
    QString path;
    {
        QFileDialog dialog(QApplication::activeWindow(), "Save As");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!kind.Extensions.empty()) dialog.setDefaultSuffix(ToQString(kind.Extensions.front()));
        dialog.selectFile(ToQString(suggestedName));
        path = ChosenIn(dialog, kind);
    }
    if (path.isEmpty()) return;
    chosen(ToUtf8(path));
}
