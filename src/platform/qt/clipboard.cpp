// The clipboard of the Qt backend: Qt's own, which serves other programs in the forms they ask for.
#include "qtbackend.h"

#include "platform/bitmap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

bool TQtBackend::CopyPicture(const TBitmap& bitmap, const std::string& png)
{
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return false;
    // The bitmap's rows as they are (B, G, R a pixel), copied: the clipboard outlives the drawing.
    const QImage view(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(), QImage::Format_BGR888);
    auto* data = new QMimeData;
    data->setImageData(view.convertToFormat(QImage::Format_RGB32));
    // A program that asks for a PNG gets the program's own file bytes rather than Qt's encoding.
    if (!png.empty()) data->setData("image/png", QByteArray(png.data(), static_cast<qsizetype>(png.size())));
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
    return true;
}

bool TQtBackend::CopyText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}
