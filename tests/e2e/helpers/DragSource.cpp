// zuno_e2e_drag_source: a small window that stands in for a file manager in the desktop tests. Pressing
// it starts a real drag of the files named on its command line (text/uri-list), so that xdotool can
// press on it, move onto another program's window and release there. It prints "action N" whenever
// the window under the pointer accepts (N > 0) or refuses (0) the drag, so that a test releases only
// once the target has answered, and "finished N" with the action the target chose (0: no drop). Its
// title is "zuno e2e drag source", or NAME.
//
//     zuno_e2e_drag_source [--title=NAME] PATH...
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>

namespace
{

class DragSourceWindow : public QLabel
{
  public:
    DragSourceWindow(const QString &title, QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setText(QStringLiteral("drag %1 item(s)").arg(m_urls.size()));
        setAlignment(Qt::AlignCenter);
        setWindowTitle(title);
        resize(160, 100);
    }

  protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            std::printf("action %d\n", static_cast<int>(action));
            std::fflush(stdout);
        });
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("finished %d\n", static_cast<int>(action));
        std::fflush(stdout);
    }

  private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zuno_e2e_drag_source"));
    QStringList arguments = QApplication::arguments().mid(1);
    QString title = QStringLiteral("zuno e2e drag source");
    if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--title=")))
        title = arguments.takeFirst().mid(8);
    QList<QUrl> urls;
    for (const QString &path : arguments)
        urls.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    DragSourceWindow window(title, urls);
    window.show();
    return QApplication::exec();
}
