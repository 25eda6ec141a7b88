#include "veru/handler/request.h"


request::~request() = default;
