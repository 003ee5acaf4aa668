#pragma once
// Picture1, the launcher's panel: a picture that keeps what is drawn on it (cell faces, icons, the
// pressed look) until it is cleared, and shows it. The window draws; the panel only holds pixels.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <memory>

namespace zuno
{

class PanelPicture : public QWidget
{
    Q_OBJECT

  public:
    explicit PanelPicture(QWidget *parent = nullptr);

    // Recognises the panel's own drags (entries moved by the mouse).
    QString Tag = QStringLiteral("IconMove");

    void clearPicture();
    // Many pictures drawn between these two share one painter and one repaint.
    void beginBatch();
    void endBatch();
    void drawPicture(const QPixmap &picture, int x, int y);
    // An icon at 32 x 32 pixels with its top-left corner at (x, y); nothing for a null icon.
    void drawIcon(const QIcon &icon, int x, int y);

    const QImage &canvas() const { return m_canvas; }

  signals:
    // The panel changed its size, with its content cleared where it grew; the window redraws it.
    void resized();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void changed(const QRect &area);

    QImage m_canvas;
    std::unique_ptr<QPainter> m_batch;
    QRect m_batchArea;
};

} // namespace zuno
