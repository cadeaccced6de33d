/*
 * Runs work on a detached thread, then hands the job back through postToUiThread, where finishJob
 * takes ownership, runs done on the user-interface thread and frees the job.
 */
#include "platform/panel/background.h"

#include <memory>
#include <thread>
#include <utility>

#include "platform/panel/panel.h"

namespace {

struct Job {
    std::function<void()> work, done;
};

void finishJob(Job* const& job) {
    const std::unique_ptr<Job> owned(job);
    if (owned->done) owned->done();
}

}  // namespace

void runInBackground(std::function<void()> work, std::function<void()> done) {
    Job* job = new Job{std::move(work), std::move(done)};
    std::thread([job] {
        if (job->work) job->work();
        postToUiThread<Job*>(finishJob, job);
    }).detach();
}
