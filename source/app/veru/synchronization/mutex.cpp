#include "veru/synchronization/mutex.h"


mutex::~mutex() = default;
