// The publication dialog against a real HTTP server on 127.0.0.1.
#include "common/KVApplication.h"
#include "platform/KVCpuId.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/ServeurHttpTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using kv::TEnvoyerResultatDlg;

namespace {

// The exact Accept header the dialog's request must carry; Tete places it last, so a changed list
// of types fails every byte-for-byte comparison.
const char* const Accept = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n";

std::string Tete(const std::string& cible, int port)
{
    return "GET " + cible + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port)
           + "\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n" + Accept + "\r\n";
}

} // namespace

// Each test slot runs between init and cleanup, so every test gets its own fresh server with an
// empty request log.
class TestPublication : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::ServeurHttpTest> serveur;

    // Sets the environment variable to the server's base address, url(""). The tests rely on the
    // dialog taking its server hosts from these variables.
    void Pointer(const char* variable)
    {
        qputenv(variable, QByteArray::fromStdString(serveur->url("")));
    }

    // Shows the dialog modally, lets the script act on it, returns what exec() gave.
    int Executer(TEnvoyerResultatDlg& dlg, std::function<void(TEnvoyerResultatDlg*)> script)
    {
        // The script is registered before exec() because exec() does not return until the dialog
        // closes. Anything the script checks must happen while the modal dialog is shown.
        test::QuandModal<TEnvoyerResultatDlg>(script);
        return dlg.exec();
    }

private slots:
    void init()
    {
        serveur = std::make_unique<kv::ServeurHttpTest>();
        // Both hosts point at the same server, so requests land here whichever host a program
        // uses. envoiDuDisqueDurAuSecondServeur repoints only the first host to tell them apart.
        Pointer("KORVEL_SERVEUR_RESULTATS");
        Pointer("KORVEL_SERVEUR_RESULTATS2");
    }
    // Destroying the server between tests keeps recorded requests and configured answers from
    // leaking into the next test.
    void cleanup() { serveur.reset(); }

    void controlesEtLibellesParProgramme()
    {
        // One row per program code: the expected texts of Label2, Label3 and Label8, and whether
        // the CPU-only overclock widgets and the memory-card second value should exist.
        struct Cas { const char* code; const char* label2; const char* label3; const char* label8; bool cpu; bool carte; };
        const Cas cas[] = {
            {"CPU", "Processeur testé :", "Indice KV-cpu :", "Exemple :  Core 2 Duo 6600", true, false},
            {"MEMCARD", "Carte mémoire testée :", "Débit écriture :", "Exemple : Memory Stick Pro Sony 256Mo", false, true},
            {"HD", "Disque dur testé :", "Indice KV-hd :", "Exemple : Western Digital Raptor SATA 36 Go", false, false},
        };
        for (const Cas& c : cas) {
            TEnvoyerResultatDlg dlg(QString::fromLatin1(c.code));
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Publier vos résultats sur le Web Korvel"));
            // The dialog must not offer a title-bar close button.
            QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
            // Returns "<absent>" for a missing label, so QCOMPARE reports a readable mismatch
            // instead of dereferencing null.
            auto texte = [&](const char* nom) {
                auto* l = dlg.findChild<QLabel*>(QLatin1String(nom));
                return l ? l->text() : QStringLiteral("<absent>");
            };
            QCOMPARE(texte("Label9"), QStringLiteral("Publier vos résultats sur le Web Korvel"));
            // The run of spaces inside this text is part of the expected label; the comparison is
            // exact.
            QCOMPARE(texte("Label1"), QStringLiteral("Vous avez testé les performances d'un matériel avec Korvel,            "
                                                     "vous pouvez faire profiter de vos tests les autres utilisateurs de Korvel !"));
            QCOMPARE(texte("Label6"), QStringLiteral("Indiquez le matériel testé et éventuellement votre mail."));
            QCOMPARE(texte("Label2"), QString::fromUtf8(c.label2));
            QCOMPARE(texte("Label3"), QString::fromUtf8(c.label3));
            QCOMPARE(texte("Label8"), QString::fromUtf8(c.label8));
            QCOMPARE(texte("Label4"), QStringLiteral("Votre e-mail :"));
            QCOMPARE(texte("Label5"), QStringLiteral("(facultatif)"));
            // Label10 and the checkbox exist only for "CPU"; for other programs they must be
            // absent, not merely hidden.
            QCOMPARE(dlg.findChild<QLabel*>("Label10") != nullptr, c.cpu);
            QCOMPARE(dlg.findChild<QCheckBox*>("checkOverClocked") != nullptr, c.cpu);
            if (c.cpu) {
                QCOMPARE(texte("Label10"), QStringLiteral("Si votre processeur est overclocké, cochez la case correspondante."));
                QCOMPARE(dlg.findChild<QCheckBox*>("checkOverClocked")->text(), QStringLiteral("Le processeur est overclocké"));
            }
            // The second value label, Indice2, exists only for "MEMCARD", which shows both a write
            // and a read rate.
            QCOMPARE(dlg.findChild<QLabel*>("Indice2") != nullptr, c.carte);
            if (c.carte)
                QCOMPARE(texte("Label7"), QStringLiteral("Débit lecture :"));
            auto* envoyer = dlg.findChild<QPushButton*>("Button1");
            QVERIFY(envoyer);
            QCOMPARE(envoyer->text(), QStringLiteral("&Envoyer"));
            // Send is the default button, so Enter submits.
            QVERIFY(envoyer->isDefault());
            // Button2 is used without a null check; every program in the table is expected to have
            // it.
            QCOMPARE(dlg.findChild<QPushButton*>("Button2")->text(), QStringLiteral("&Annuler"));
        }
    }

    void activationVideLesChampsEtMontreLaValeur()
    {
        TEnvoyerResultatDlg dlg(QStringLiteral("MEMCARD"));
        dlg.Valeur = QStringLiteral("1234");
        dlg.Valeur2 = QStringLiteral("987");
        // The dialog runs twice. The second run proves that fields typed and cancelled in the
        // first run are cleared again when the dialog is shown, while Valeur and Valeur2 are shown
        // each time.
        for (int fois = 0; fois < 2; ++fois) {
            Executer(dlg, [](TEnvoyerResultatDlg* d) {
                QCOMPARE(d->findChild<QLabel*>("Indice")->text(), QStringLiteral("1234"));
                QCOMPARE(d->findChild<QLabel*>("Indice2")->text(), QStringLiteral("987"));
            test::Capturer(d, QStringLiteral("publication-cartemem"));
                auto* materiel = d->findChild<QLineEdit*>("Materiel");
                QVERIFY(materiel->text().isEmpty());
                QVERIFY(d->findChild<QLineEdit*>("EMail")->text().isEmpty());
                // On each activation, focus must land on the hardware field.
                QCOMPARE(d->focusWidget(), materiel);
                // Typed text must not survive to the next activation.
                QTest::keyClicks(materiel, QStringLiteral("SanDisk"));
                d->findChild<QLineEdit*>("EMail")->setText(QStringLiteral("x@y.fr"));
                d->findChild<QPushButton*>("Button2")->click();
            });
        }
        // Covers both runs: cancelling never reaches the server.
        QVERIFY(serveur->requetes().empty());  // "&Annuler" sends nothing
    }

    void envoiDuProcesseurOctetPourOctet()
    {
        TEnvoyerResultatDlg dlg(QStringLiteral("CPU"));
        // Valeur, Valeur2 and Valeur3 become the v, v2 and v3 query parameters.
        dlg.Valeur = QStringLiteral("97");
        dlg.Valeur2 = QStringLiteral("101");
        dlg.Valeur3 = QStringLiteral("84");
        test::BoiteVue boite;
        const int fin = Executer(dlg, [&boite](TEnvoyerResultatDlg* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("Materiel"), QStringLiteral("Core 2 Duo 6600"));
            d->findChild<QLineEdit*>("EMail")->setText(QStringLiteral("zoé@exemple.fr"));
            d->findChild<QCheckBox*>("checkOverClocked")->setChecked(true);
            test::Capturer(d, QStringLiteral("publication-cpu"));
            // Armed before the click, since the confirmation box appears while the click is being
            // handled and would otherwise block it.
            test::RepondreBoite(&boite);
            d->findChild<QPushButton*>("Button1")->click();
        });
        // A successful send closes the dialog as Accepted.
        QCOMPARE(fin, int(QDialog::Accepted));
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Résultats envoyés"));
        QCOMPARE(boite.texte, QStringLiteral("Vos résultats ont bien été enregistrés.\n\nMerci de votre collaboration !"));
        QCOMPARE(boite.icone, QMessageBox::Information);
        const auto r = serveur->requetes();
        QCOMPARE(r.size(), std::size_t(1));
        // The i parameter is the signature of this machine's CPU, so the expected request differs
        // from host to host.
        const std::string signature = kv::TexteSignature(kv::LireSignatureCpu());
        // Encoding trace: spaces become %20, "é" becomes the single byte %E9 rather than two UTF-8
        // bytes, and "@" becomes %40. The checked overclock box gives o=o. The parameters come in
        // the order c, i, d, v, v2, v3, o, m.
        QCOMPARE(r[0], Tete("/indices/submit.php?c=CPU&i=" + signature
                                + "&d=Core%202%20Duo%206600&v=97&v2=101&v3=84&o=o&m=zo%E9%40exemple.fr",
                            serveur->port()));
    }

    void envoiDuDisqueDurAuSecondServeur()
    {
        // The hard disk program talks to the second host; the first one must see nothing.
        kv::ServeurHttpTest premier;
        // Only the first host moves to the local server premier; the second host still points at
        // serveur, which must receive the HD request.
        qputenv("KORVEL_SERVEUR_RESULTATS", QByteArray::fromStdString(premier.url("")));
        TEnvoyerResultatDlg dlg(QStringLiteral("HD"));
        dlg.Valeur = QStringLiteral("57");
        dlg.Valeur2 = QStringLiteral("0");
        dlg.Valeur3 = QStringLiteral("0");
        test::BoiteVue boite;
        Executer(dlg, [&boite](TEnvoyerResultatDlg* d) {
            test::RepondreBoite(&boite);
            d->findChild<QPushButton*>("Button1")->click();
        });
        QCOMPARE(boite.titre, QStringLiteral("Résultats envoyés"));
        QVERIFY(premier.requetes().empty());
        const auto r = serveur->requetes();
        QCOMPARE(r.size(), std::size_t(1));
        // For HD, i, d and m are empty and o=n, since nothing was typed and there is no overclock
        // box. The query keeps every parameter even when it is empty.
        QCOMPARE(r[0], Tete("/indices/submit.php?c=HD&i=&d=&v=57&v2=0&v3=0&o=n&m=", serveur->port()));
    }

    void echecsAvecLeCodeDeStatut_data()
    {
        // statut is what the server answers. ferme selects a refused connection instead. code is
        // the number shown in the message, 0 when no HTTP answer came. cause is the reason text
        // shown.
        QTest::addColumn<int>("statut");
        QTest::addColumn<bool>("ferme");
        QTest::addColumn<long>("code");
        QTest::addColumn<QString>("cause");
        // 400 is the first refusal: a refused publication is never reported as sent.
        QTest::newRow("400") << 400 << false << 400L << QStringLiteral("réponse HTTP 400");
        QTest::newRow("404") << 404 << false << 404L << QStringLiteral("réponse HTTP 404");
        QTest::newRow("500") << 500 << false << 500L << QStringLiteral("réponse HTTP 500");
        QTest::newRow("connexion refusée") << 0 << true << 0L << QStringLiteral("connexion refusée");
    }

    void echecsAvecLeCodeDeStatut()
    {
        QFETCH(int, statut);
        QFETCH(bool, ferme);
        QFETCH(long, code);
        QFETCH(QString, cause);
        if (ferme) {
            // Points the first host at a port where the connection is refused, so no HTTP status
            // exists.
            const int port = kv::PortFerme();
            qputenv("KORVEL_SERVEUR_RESULTATS", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
        } else {
            // Every path now answers with this status and the body "non".
            serveur->definirReponseParDefaut({statut, {}, "non", {}});
        }
        TEnvoyerResultatDlg dlg(QStringLiteral("MEM"));
        dlg.Valeur = QStringLiteral("80");
        test::BoiteVue boite;
        bool resteOuvert = false;
        QString materielApres;
        Executer(dlg, [&](TEnvoyerResultatDlg* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("Materiel"), QStringLiteral("DDR2 PC6400"));
            test::RepondreBoite(&boite);
            d->findChild<QPushButton*>("Button1")->click();
            // The dialog stays open with what was typed, then the user gives up.
            resteOuvert = d->isVisible();
            materielApres = d->findChild<QLineEdit*>("Materiel")->text();
            d->findChild<QPushButton*>("Button2")->click();
        });
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Problème de connexion"));
        // For the "404" row the expected text contains "(erreur 404)" and ends with "Cause :
        // réponse HTTP 404.".
        QCOMPARE(boite.texte, QStringLiteral("Impossible d'établir la connexion avec le serveur. (erreur %1)\n"
                                             "Vérifiez que vous êtes bien connecté à Internet.\nCause : %2.")
                                  .arg(code)
                                  .arg(cause));
        QCOMPARE(boite.icone, QMessageBox::Critical);
        // A failure keeps the dialog open with what was typed, unlike cancel followed by
        // reactivation, which clears the fields.
        QVERIFY(resteOuvert);
        QCOMPARE(materielApres, QStringLiteral("DDR2 PC6400"));
    }

    void redirectionsSuiviesJusquaCinq()
    {
        // /indices/submit.php -> /r1 -> … -> /r5 -> 200: five redirections, six requests.
        auto redirection = [this](const std::string& vers) {
            // A 302 whose Location is an absolute address on the same server.
            return kv::ReponseHttpTest{302, {{"Location", serveur->url(vers)}}, "", {}};
        };
        serveur->definirReponse("/indices/submit.php", redirection("/r1"));
        // i runs from 1 to 4, chaining /r1 to /r2 through /r4 to /r5.
        for (int i = 1; i < 5; ++i)
            serveur->definirReponse("/r" + std::to_string(i), redirection("/r" + std::to_string(i + 1)));
        serveur->definirReponse("/r5", {200, {}, "ok", {}});
        TEnvoyerResultatDlg dlg(QStringLiteral("CD"));
        dlg.Valeur = QStringLiteral("12");
        test::BoiteVue boite;
        Executer(dlg, [&boite](TEnvoyerResultatDlg* d) {
            test::RepondreBoite(&boite);
            d->findChild<QPushButton*>("Button1")->click();
        });
        QCOMPARE(boite.titre, QStringLiteral("Résultats envoyés"));
        // Six requests: submit.php plus /r1 to /r5.
        QCOMPARE(serveur->requetes().size(), std::size_t(6));
        // rfind at position 0 is a prefix test: the last request was for /r5.
        QVERIFY(serveur->requetes().back().rfind("GET /r5 HTTP/1.0\r\n", 0) == 0);

        // One more hop is refused.
        serveur->definirReponse("/r5", redirection("/r6"));
        // /r5 now redirects to /r6, a sixth hop. The error reports 302, the status of the response
        // that was not followed.
        serveur->definirReponse("/r6", {200, {}, "ok", {}});
        test::BoiteVue echec;
        // The same dialog is reused, so the reactivation path runs again.
        Executer(dlg, [&echec](TEnvoyerResultatDlg* d) {
            test::RepondreBoite(&echec);
            d->findChild<QPushButton*>("Button1")->click();
            // After the failure the dialog is still open, so Button2 closes it.
            d->findChild<QPushButton*>("Button2")->click();
        });
        QCOMPARE(echec.titre, QStringLiteral("Problème de connexion"));
        QVERIFY(echec.texte.contains(QStringLiteral("(erreur 302)")));
        QVERIFY(echec.texte.endsWith(QStringLiteral("\nCause : trop de redirections.")));
    }

    // The server reads Windows-1252: a text it cannot receive is refused, never sent as "?".
    void texteNonTransmissibleRefuseAvantLEnvoi()
    {
        TEnvoyerResultatDlg dlg(QStringLiteral("CPU"));
        dlg.Valeur = QStringLiteral("97");
        test::BoiteVue boite;
        bool resteOuvert = false;
        Executer(dlg, [&](TEnvoyerResultatDlg* d) {
            // Neither Cyrillic letters nor the emoji have a Windows-1252 byte.
            d->findChild<QLineEdit*>("Materiel")->setText(QStringLiteral("Процессор 😀"));
            test::RepondreBoite(&boite);
            d->findChild<QPushButton*>("Button1")->click();
            resteOuvert = d->isVisible();
            d->findChild<QPushButton*>("Button2")->click();
        });
        QVERIFY(serveur->requetes().empty());
        QCOMPARE(boite.titre, QStringLiteral("Publication impossible"));
        QCOMPARE(boite.icone, QMessageBox::Critical);
        // Each offending character is listed once, in order of first appearance: "Процессор"
        // repeats с, о and р but each shows once. The space is accepted, and the emoji counts as
        // one character although it takes two UTF-16 units.
        QCOMPARE(boite.texte, QStringLiteral("Le matériel testé contient des caractères qui ne peuvent pas être "
                                             "envoyés : « П », « р », « о », « ц », « е », « с », « 😀 ».\n"
                                             "Le serveur de résultats n'accepte que les lettres latines : "
                                             "remplacez-les."));
        // The refusal happens before any connection, and the dialog stays open for correction.
        QVERIFY(resteOuvert);
    }

    // A silent server: "&Annuler" stays live during the wait and ends it at once, as do Escape
    // and the window's close request; nothing is reported, the dialog is closed.
    void annulerPendantUnServeurMuet_data()
    {
        // 0 clicks Cancel, 1 presses Escape, 2 asks the window to close.
        QTest::addColumn<int>("geste");
        QTest::newRow("bouton Annuler") << 0;
        QTest::newRow("Échap") << 1;
        QTest::newRow("fermeture de la fenêtre") << 2;
    }

    void annulerPendantUnServeurMuet()
    {
        QFETCH(int, geste);
        // The server holds every answer for 30 s, far longer than the test waits.
        serveur->definirReponseParDefaut({200, {}, "ok", std::chrono::milliseconds(30000)});
        TEnvoyerResultatDlg dlg(QStringLiteral("CPU"));
        dlg.Valeur = QStringLiteral("97");
        test::BoiteVue boite;
        bool annulerActif = false, envoyerActif = true, attente = false;
        QElapsedTimer chrono;
        qint64 dureeMs = -1;
        QObject garde;  // a message box shown by mistake is closed (and counted) rather than hanging
        // After 3 s, closes any visible message box and marks it seen. A wrongly shown box then
        // fails !boite.vue instead of hanging exec().
        QTimer::singleShot(3000, &garde, [&boite] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) {
                    boite.vue = true;
                    b->done(QMessageBox::Ok);
                }
        });
        const int fin = Executer(dlg, [&](TEnvoyerResultatDlg* d) {
            QTimer::singleShot(400, d, [&, d] {
                annulerActif = d->findChild<QPushButton*>("Button2")->isEnabled();
                envoyerActif = d->findChild<QPushButton*>("Button1")->isEnabled();
                attente = QApplication::overrideCursor() != nullptr;
                chrono.start();
                if (geste == 0)
                    QTest::mouseClick(d->findChild<QPushButton*>("Button2"), Qt::LeftButton);
                else if (geste == 1)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    d->close();
            });
            d->findChild<QPushButton*>("Button1")->click();
            // Time from the gesture to click() returning. It must stay under 1000 ms, far below
            // the 30 s delay, proving the wait ends at once.
            dureeMs = chrono.elapsed();
        });
        // Every gesture ends the dialog as Rejected.
        QCOMPARE(fin, int(QDialog::Rejected));
        QVERIFY(annulerActif);
        QVERIFY(!envoyerActif);
        QVERIFY(attente);
        QVERIFY2(dureeMs >= 0 && dureeMs < 1000, qPrintable(QString::number(dureeMs)));
        QVERIFY(!boite.vue);
        // The wait cursor must be removed even when the send is cancelled.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The request did reach the server before the cancellation.
        QCOMPARE(serveur->requetes().size(), std::size_t(1));
    }

    // A malformed server address says so.
    void adresseIncorrecte()
    {
        // The IPv6 bracket is never closed, so the address cannot be parsed.
        qputenv("KORVEL_SERVEUR_RESULTATS", QByteArray("http://[::1"));
        TEnvoyerResultatDlg dlg(QStringLiteral("CD"));
        dlg.Valeur = QStringLiteral("12");
        test::BoiteVue boite;
        Executer(dlg, [&boite](TEnvoyerResultatDlg* d) {
            test::RepondreBoite(&boite);
            d->findChild<QPushButton*>("Button1")->click();
            d->findChild<QPushButton*>("Button2")->click();
        });
        QCOMPARE(boite.titre, QStringLiteral("Problème de connexion"));
        // The message text is printed on failure to show which cause was given instead.
        QVERIFY2(boite.texte.endsWith(QStringLiteral("\nCause : adresse incorrecte.")), qPrintable(boite.texte));
    }
};

int main(int argc, char** argv)
{
    // Built before any widget, since the dialogs need an application object.
    kv::KVApplication app(argc, argv);
    TestPublication t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_publication.moc"
