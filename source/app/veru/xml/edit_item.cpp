#include "veru/xml/edit_item.h"

#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_fwd.h"


namespace xml
{


   edit_item::edit_item() :
      m_piaPath(new ::int64_array())
   {

   }


   edit_item::~edit_item()
   {

      delete m_piaPath;

   }


} // namespace xml
