#include "veru/database/field.h"


namespace database
{


   field::field() = default;


   field::~field() = default;


} // namespace database
