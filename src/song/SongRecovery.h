#pragma once

// Crash recovery: while a song is modified, a copy of it (the editor lines with their header
// lines, as a save would write them) is kept in the user's data folder, so that after a crash, a
// kill or a power cut the next start can offer it back. The copy is built on the caller's thread
// and written by a worker thread, at most once per interval; a clean save, or closing or
// replacing the song without saving, removes it.

#include <song/FileAccess.h>
#include <song/TextEncoding.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillon::notation
{
class Prompter;
}

namespace quillon::song
{

class SongDocument;

// What a recovery copy holds of the song.
struct RecoverySnapshot
{
    std::string songPath; // the song's file; empty for a song never saved
    std::vector<std::string> lines; // the editor lines with their header lines
    TextEncoding encoding = TextEncoding::Utf8;

    bool operator==(const RecoverySnapshot&) const = default;
};

// A recovery copy found in the folder.
struct RecoveryCopy
{
    std::string file; // the copy's own path
    RecoverySnapshot song;
    std::int64_t writtenAtMs = 0; // milliseconds since 1970-01-01 UTC
    int ownerProcess = 0;         // the process that wrote it

    // The song's file name without its folder, "Untitled" for a song never saved.
    std::string SongName() const;

    bool operator==(const RecoveryCopy&) const = default;
};

// The bytes of a copy file and the copy read back from them (no value when they are not one).
std::string EncodeRecoveryCopy(const RecoverySnapshot& song, std::int64_t writtenAtMs,
                               int ownerProcess);
std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes);

// "2024-05-01 14:03" of a time in milliseconds since 1970, in local time.
std::string RecoveryTimeText(std::int64_t ms);

class SongRecovery
{
public:
    struct Options
    {
        std::int64_t intervalMs = 30000;
        // Milliseconds since 1970-01-01 UTC; the system's clock when empty.
        std::function<std::int64_t()> now;
        // This program's process number; the system's when 0.
        int process = 0;
        // Whether a copy's writer still runs (its copy is then in use, not left behind); the
        // system is asked when empty.
        std::function<bool(int process)> ownerRunning;
    };

    // folder: where the copies are kept (the window passes its QStandardPaths::AppDataLocation
    // folder and "recovery"); made when missing. files must be usable from the worker thread.
    SongRecovery(FileAccess& files, std::string folder, Options options);
    SongRecovery(FileAccess& files, std::string folder);
    // Finishes what the worker was given (a removal included), then stops it.
    ~SongRecovery();
    SongRecovery(const SongRecovery&) = delete;
    SongRecovery& operator=(const SongRecovery&) = delete;

    // The copies other runs of the program left behind, newest first; copies whose writer still
    // runs, and this run's own, are not among them.
    std::vector<RecoveryCopy> FindCopies() const;

    // The song was changed (every edit that marks it modified).
    void SongChanged();
    // Called often (every second or so): when the song changed since the last copy and the
    // interval has passed since that copy (at once for the first one), builds a copy from
    // snapshot() here and hands it to the worker.
    void Tick(const std::function<RecoverySnapshot()>& snapshot);
    // The song was saved, or closed or replaced without saving: its copy goes.
    void Discard();
    // A copy that was restored becomes this run's copy, kept until the song is saved or
    // discarded, so a second crash before the next write loses nothing.
    void Adopt(const RecoveryCopy& copy);
    // Removes a copy the user does not want.
    void Remove(const RecoveryCopy& copy);
    // Waits until the worker has done all it was given.
    void Flush();

    // The file this run writes its copy to.
    const std::string& OwnFile() const { return m_ownFile; }
    // The platform's text of the last write or removal that failed, empty when none did.
    std::string LastError() const;

private:
    struct Job
    {
        std::string path;
        std::optional<std::string> bytes; // no value: remove the file
    };
    void Post(Job job);
    void Work();
    std::int64_t Now() const;

    FileAccess& m_files;
    std::string m_folder;
    Options m_options;
    std::string m_ownFile;

    // UI-thread state.
    bool m_changed = false;
    std::optional<std::int64_t> m_lastCopyAt;

    // Shared with the worker, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::string m_lastError;
    std::thread m_worker;
};

// At start-up: offers the copies left behind, newest first, each with "Yes" to restore it (the
// song opens modified, and no more copies are offered), "No" to delete it and "Cancel" to keep
// it for the next start. True when a copy was restored.
bool OfferRecovery(SongDocument& document, SongRecovery& recovery, notation::Prompter& prompter);

// The question OfferRecovery asks about one copy.
std::string RecoveryQuestion(const RecoveryCopy& copy);

} // namespace quillon::song
