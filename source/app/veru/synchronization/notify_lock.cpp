#include "veru/synchronization/notify_lock.h"

#include "veru/synchronization/happening.h"


notify_lock::notify_lock() = default;


notify_lock::~notify_lock() = default;
