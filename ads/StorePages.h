#pragma once

#include <string>

// The store pages the game opens: its own app page and its maker's page,
// made from the application's company and product names.
class StorePages {
public:
    // The company name with every space removed.
    static std::string CompanyId();
    // The product name with every space and every apostrophe removed.
    static std::string ProductId();
    // The store's app-details page of the app com.<compName>.<appName>.
    static std::string AppPage(const std::string& compName, const std::string& appName);
    // The store's page of the developer compName.
    static std::string DeveloperPage(const std::string& compName);
};
