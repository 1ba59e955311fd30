/*
 * Starts the program in a fixed order: a single-instance lock, the program folders, the
 * installed-product record, the state reset, the setup-complete check with the first-start wizard,
 * and the start-up data load. The main window then opens, either at once or from the splash
 * window, before the event loop runs and the database is closed. Each failed step returns before
 * any later one: read or load errors exit with 1, while a second running copy or an abandoned
 * setup exits with 0.
 */
#include "shell/Application.h"

#include "addressbook/AddressBook.h"
#include "listing/InstalledProducts.h"
#include "platform/CasePath.h"
#include "platform/Clock.h"
#include "platform/MailComposer.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "settings/FileRegistryStore.h"
#include "settings/Scrambler.h"
#include "settings/SettingsCatalogue.h"
#include "setup/FirstStartSetup.h"
#include "setup/InitialSetupWizard.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "shell/Widgets.h"
#include "state/AppState.h"
#include "state/DataLoading.h"
#include "state/ProductInfo.h"
#include "state/StartupChecks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTimer>

#ifdef Q_OS_WIN
#include "platform/WinMapiComposer.h"
#include "settings/WinRegistryStore.h"
#endif

namespace vant {
namespace {

// The probe file is created and removed again; a folder where it cannot be opened for writing
// counts as not writable.
bool FolderIsWritable(const QString &folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral(".vant-write-test"));
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.close();
    f.remove();
    return true;
}

std::unique_ptr<RegistryStore> MakeRegistry() {
#ifdef Q_OS_WIN
    return std::make_unique<WinRegistryStore>();
#else
    return std::make_unique<FileRegistryStore>();
#endif
}

// The splash is skipped by the command-line flag or by the environment variable being set,
// whatever its value.
bool SkipSplash(const QStringList &args) {
    return args.contains(QStringLiteral("--no-splash")) ||
           qEnvironmentVariableIsSet("VANT_NO_SPLASH");
}

} // namespace

// When the executable's folder is writable it serves as both folders. Otherwise the per-user data
// folder is created, and vant.ini is copied there from the install folder only if no copy exists
// yet, so a user's existing file is never overwritten.
ProgramFolders FindProgramFolders(const QString &executableFolder, const QString &userDataFolder) {
    const QString install = WithTrailingSeparator(QDir::toNativeSeparators(executableFolder));
    if (FolderIsWritable(executableFolder))
        return {install, install};
    const QString program = WithTrailingSeparator(QDir::toNativeSeparators(userDataFolder));
    QDir().mkpath(userDataFolder);
    const QString ini = JoinPath(program, QStringLiteral("vant.ini"));
    if (!QFileInfo::exists(ini))
        QFile::copy(JoinPath(install, QStringLiteral("vant.ini")), ini);
    return {program, install};
}

int RunApplication(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(kMakerName));
    QApplication::setApplicationName(QStringLiteral("VANT"));
    QApplication::setApplicationDisplayName(QLatin1String(kWindowCaption));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(IconPath(QStringLiteral("app-icon"), 64)));

    QtDialogs qtDialogs;
    Dialogs &dialogs = qtDialogs;
    QtDesktop desktop;
    SystemClock clock;
#ifdef Q_OS_WIN
    WinMapiComposer mail;
#else
    XdgEmailComposer mail;
#endif

    // 1. One running copy per user, decided before anything is read.
    InstanceLock instance(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    // The lock is checked before any settings file is read; a second copy ends with exit code 0.
    if (!instance.acquired()) {
        dialogs.Notify(QStringLiteral("Quillmark VANT Already Running! Closing."),
                       DialogIcon::Warning);
        return 0;
    }

    const ProgramFolders folders =
        FindProgramFolders(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    // 2. The entry in the maker's list of installed products.
    std::unique_ptr<RegistryStore> registry = MakeRegistry();
    RecordInstalledProduct(
        *registry, {QLatin1String(kListedProductName), ListedVersionText(), folders.install},
        Scramble(UpdateMarkerAddress()));

    // 3-5. The state, from its start-up values.
    AppState state;
    // Reset runs before the folders are assigned, so the start-up values cannot overwrite them.
    state.Reset();
    state.ProgramFolder = folders.program;
    state.InstallFolder = folders.install;

    // 6. Has setup been completed?
    state.SettingsFile = SettingsFilePath(state, SettingsFileKind::Program);
    const Outcome<bool> setupComplete = ReadSetupComplete(state);
    if (!setupComplete) {
        dialogs.Notify(FatalStartupMessage(setupComplete.error()), DialogIcon::Critical);
        return 1;
    }
    state.IsSetupComplete = *setupComplete;

    // 7. The first-start wizard while setup is incomplete.
    if (!state.IsSetupComplete) {
        // The callback tells the wizard to close only when WriteInfo reports Completed.
        InitialSetupWizard wizard(dialogs, [&](const WizardAnswers &answers) {
            FirstStartInput input;
            input.BusinessInfo = answers.businessInfo;
            input.ConnectExisting = answers.connectExisting;
            input.DataLocation = answers.dataLocation;
            return WriteInfo(state, *registry, dialogs, input).outcome ==
                   FirstStartOutcome::Completed;
        });
        wizard.exec();
        // The wizard's result is not consulted; only state.IsSetupComplete decides. Closing the
        // wizard without completing setup therefore ends the program with exit code 0.
        if (!state.IsSetupComplete) {
            dialogs.Notify(QStringLiteral("Initial setup incomplete!\r\n\r\nPlease complete setup "
                                          "to access program."),
                           DialogIcon::Warning);
            return 0;
        }
    }

    // 8-12. Business information, clock, data folders, BPO, the database.
    if (const auto error = LoadStartupData(state, *registry)) {
        dialogs.Notify(FatalStartupMessage(*error), DialogIcon::Critical);
        return 1;
    }

    Services services{state, qtDialogs, desktop, *registry, clock};
    // A QPointer is used because WA_DeleteOnClose deletes the main window when it closes.
    QPointer<MainWindow> window;
    auto showMain = [&] {
        window = new MainWindow(services, mail);
        window->setAttribute(Qt::WA_DeleteOnClose);
        qtDialogs.setAnchor(window);
        window->show();
        window->focusFirstStage();
    };

    // 13. The splash window; its fifth tick shows the main window.
    if (SkipSplash(QCoreApplication::arguments())) {
        showMain();
    } else {
        auto *splash = new SplashWindow;
        // The splash is the connection's context, so showMain can run only while the splash window
        // still exists.
        QObject::connect(splash, &SplashWindow::showMainWindow, splash, showMain);
        splash->show();
    }
    const int result = app.exec();
    // The database is closed only after the event loop has returned, once every window is gone.
    CloseDatabase(state);
    return result;
}

} // namespace vant
