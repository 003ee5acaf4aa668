#pragma once
// A launcher window started from real files in a temporary program folder, with entries whose
// programs are recording scripts, and helpers that press, click and drop on its panel through real
// Qt events.

#include "launcher/gui/RancherForm.h"
#include "support/LauncherFileFixture.h"
#include "support/RealDesktopPlatform.h"
#include "support/StartRecorder.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace zuno::test
{

struct PanelEntry {
    QString title;
    QString folder;
    QString file;
};

class RancherFormFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"program", "apps", "records", "docs"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(name)));
        recorder = std::make_unique<StartRecorder>(path(QStringLiteral("records")));
        editor = recorder->writeScript(appFolder(), QStringLiteral("editor"));
        viewer = recorder->writeScript(appFolder(), QStringLiteral("viewer"));
    }

    void TearDown() override
    {
        if (form) {
            form->hide();
            form.reset();
        }
        QDir::setCurrent(QDir::tempPath());
    }

    QString path(const QString &name) const { return m_root.path() + QLatin1Char('/') + name; }
    QString programFolder() const { return path(QStringLiteral("program")); }
    QString appFolder() const { return path(QStringLiteral("apps")); }
    QString docsFolder() const { return path(QStringLiteral("docs")); }

    static PanelEntry blank() { return {}; }
    PanelEntry entry(const QString &title, const QString &file) const { return {title, appFolder(), file}; }

    // Writes zuno.prg and zunorun.ini and starts the window from them, shown on the screen.
    void startWith(const std::vector<PanelEntry> &entries, Header header = {}, bool singleClick = false)
    {
        QStringList lines;
        int n = 0;
        for (const PanelEntry &e : entries)
            lines += entryLines(e.title, e.title.isEmpty() ? QString() : e.folder,
                                e.title.isEmpty() ? QString() : e.file, ++n);
        header.count = QLatin1Char(' ') + QString::number(entries.size());
        header.singleClick = singleClick ? QStringLiteral("True") : QStringLiteral(" False");
        writeFile(programFolder() + QStringLiteral("/zuno.prg"), valueLines(header.lines() + lines));
        writeFile(programFolder() + QStringLiteral("/zunorun.ini"), defaultSettings());
        form = std::make_unique<RancherForm>(platform, programFolder());
        ASSERT_EQ(form->Form_Load(), RancherForm::StartResult::Running);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        platform.messages.clear();
        platform.sounds.clear();
    }

    LauncherModel &model() { return form->model(); }

    QPoint cellCenter(int cell) const { return form->panel().facePosition(cell) + QPoint(20, 20); }
    QPoint iconCenter(int cell) const { return form->panel().iconPosition(cell) + QPoint(16, 16); }

    // A press and release through the named handlers.
    void clickHandlers(QPoint at, int button = RancherForm::LeftButton)
    {
        form->Picture1_MouseDown(button, 0, at.x(), at.y());
        form->Picture1_MouseUp(button, 0, at.x(), at.y());
    }

    // Clicks as the window system delivers them (a double click is press, release, double click,
    // release), at a point of the panel.
    void realClick(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->windowHandle(), button, {}, form->Picture1->mapTo(form.get(), at));
    }
    void realDoubleClick(QPoint at)
    {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, form->Picture1->mapTo(form.get(), at));
    }

    // Titles of all entries, "_" for a blank.
    QString titles()
    {
        QStringList out;
        for (int i = 1; i <= model().entryCount(); ++i)
            out << (model().entry(i).isBlank() ? QStringLiteral("_") : model().entry(i).Title);
        return out.join(QLatin1Char(' '));
    }

    // Drops files from another program on the panel at `at`: the drag enters, then drops.
    void dropFiles(const QStringList &files, QPoint at)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &f : files)
            urls.append(QUrl::fromLocalFile(f));
        data.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->Picture1, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->Picture1, &drop);
    }

    QString writeDocument(const QString &name)
    {
        const QString p = docsFolder() + QLatin1Char('/') + name;
        writeFile(p, "text\n");
        return p;
    }

    RealDesktopPlatform platform;
    std::unique_ptr<StartRecorder> recorder;
    std::unique_ptr<RancherForm> form;
    QString editor;
    QString viewer;

  private:
    QTemporaryDir m_root;
};

} // namespace zuno::test
