#include "veru/platform/text_input_service.h"
#include "veru/platform/system.h"


namespace platform
{


   text_input_service::text_input_service() = default;


   text_input_service::~text_input_service() = default;


   void text_input_service::set_text(const ::string &)
   {

   }


   void text_input_service::set_selection(long long, long long)
   {

   }


   void text_input_service::set_selection_and_composition(long long, long long, long long, long long)
   {

   }


   void text_input_service::begin_text_input()
   {

   }


   void text_input_service::end_text_input()
   {

   }


   ::platform::text_input_service * system::get_text_input_service()
   {

      return m_ptextinputservice;

   }


   void system::set_text_input_service(::platform::text_input_service * ptextinputservice)
   {

      m_ptextinputservice = ptextinputservice;

   }


} // namespace platform
