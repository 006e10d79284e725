#pragma once

#include <string>

// The save folder lives in the browser's storage (IndexedDB), copied there from the page's
// memory by the page. After every frame that changed a file under the folder (a store
// write, a kept replay) this asks the page to copy it; the page also copies it when it is
// hidden or closed.
class SaveSync {
public:
    explicit SaveSync(std::string folder);
    void afterFrame();

private:
    std::string signature() const;

    std::string folder_;
    std::string last_;
};
