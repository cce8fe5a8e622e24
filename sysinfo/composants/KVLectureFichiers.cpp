/*
 * Reads a whole file through one descriptor opened for ordinary files, sizing the buffer by fstat
 * before reading, and splits it into lines on request. EstFichierRegulier answers by path alone,
 * with stat, which follows symbolic links.
 */
#include "sysinfo/composants/KVLectureFichiers.h"

#include "platform/KVDescripteur.h"
#include "platform/KVFichierSur.h"
#include "sysinfo/modele/KVInfoLecture.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::composants {

QByteArray LireFichierRegulier(const QString& chemin, qint64 maximum)
{
    // A FIFO or a device is refused without waiting for a writer.
    const kv::Descripteur fichier(kv::OuvrirFichierOrdinaire(QFile::encodeName(chemin).toStdString()));
    const int fd = fichier.get();
    if (fd < 0)
        return {};
    QByteArray octets;
    struct stat st {};
    // A file of 0 bytes gives an empty array, and a file over maximum is never read at all, so the
    // caller cannot tell it from a missing one.
    if (::fstat(fd, &st) == 0 && st.st_size <= maximum) {
        octets.resize(static_cast<qsizetype>(st.st_size));
        qsizetype lus = 0;
        while (lus < octets.size()) {
            // Short reads are resumed and EINTR is retried; truncate then drops the tail that a
            // file shrunk after fstat no longer holds.
            const ssize_t n = ::read(fd, octets.data() + lus, static_cast<size_t>(octets.size() - lus));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            lus += n;
        }
        octets.truncate(lus);
    }
    return octets;
}

QStringList LignesFichierRegulier(const QString& chemin, qint64 maximum)
{
    return sysinfo::LignesTexte(LireFichierRegulier(chemin, maximum));
}

bool EstFichierRegulier(const QString& chemin)
{
    struct stat st {};
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace kv::composants
