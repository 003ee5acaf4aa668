// zuno_e2e_drop_target: a window that stands in for a file manager's folder in the desktop tests. It
// takes any drop of files (text/uri-list) and writes what it received to the record file named on its
// command line: for every drop so far, one line per dropped local path and then a line "--". The
// file is replaced whole after each drop, so a reader never sees half a record.
//
//     zuno_e2e_drop_target RECORD_FILE
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

namespace
{

class DropTargetWindow : public QLabel
{
  public:
    explicit DropTargetWindow(QString recordFile) : m_recordFile(std::move(recordFile))
    {
        setText(QStringLiteral("drop here"));
        setAlignment(Qt::AlignCenter);
        setWindowTitle(QStringLiteral("zuno e2e drop target"));
        setAcceptDrops(true);
        resize(200, 140);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        for (const QUrl &url : event->mimeData()->urls())
            m_record += (url.isLocalFile() ? url.toLocalFile() : url.toString()) + QLatin1Char('\n');
        m_record += QStringLiteral("--\n");
        event->acceptProposedAction();
        QSaveFile file(m_recordFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(m_record.toUtf8());
            file.commit();
        }
        setText(QStringLiteral("dropped"));
    }

  private:
    QString m_recordFile;
    QString m_record;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zuno_e2e_drop_target"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    DropTargetWindow window(arguments[1]);
    window.show();
    return QApplication::exec();
}
