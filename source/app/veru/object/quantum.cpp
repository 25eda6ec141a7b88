#include "veru/object/quantum.h"


quantum::~quantum() = default;


long long quantum::handle(long long iA, long long iB, long long iC)
{

   return handle_next(iA, iB, iC);

}


long long quantum::handle_next(long long iA, long long iB, long long iC)
{

   return handle_last(iA, iB, iC);

}


long long quantum::handle_last(long long iA, long long iB, long long iC)
{

   return 0;

}
