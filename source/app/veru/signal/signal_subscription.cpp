#include "veru/signal/signal_subscription.h"

#include "veru/handler/handler_context.h"


namespace handler
{


   signal_subscription::signal_subscription() = default;


   signal_subscription::~signal_subscription() = default;


} // namespace handler
