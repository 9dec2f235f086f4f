/*
 * Builds a mailto link recommending Orvella to a friend. The body's %0D%0A pairs are encoded line
 * breaks, and kMakerWebSite is inserted as it stands.
 */
#include "web/Recommendation.h"

#include "data/ProgramInfo.h"

namespace orvella {

std::string recommendationAddress(const std::string& friendAddress) {
    return "mailto:" + friendAddress + "?subject=Software recommendation&body=Hello,%0D%0A%0D%0A" +
           "Here is a great software product called Orvella that I want to share with you. %0D%0A%0D%0A" +
           "Click here " + kMakerWebSite + " to access the website.%0D%0A";
}

} // namespace orvella
