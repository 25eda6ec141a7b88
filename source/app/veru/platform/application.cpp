#include "veru/platform/application.h"

#include "veru/platform/text_item.h"


namespace platform
{


   application::~application() = default;


   ::text_item * application::text_of(const ::atom & atom)
   {

      return new ::text_item(this, atom);

   }


   void application::fill_text_item(::text_item * ptextitem, ::particle * pparticleOwner)
   {

      ptextitem->m_str = ::text_item_default_text(ptextitem->m_atom);

   }


} // namespace platform
