#include "apex/system/attached_service.h"


namespace apex
{


   attached_service::attached_service() = default;


   attached_service::~attached_service() = default;


   void attached_service::on_attach(::apex::attached_service *, long long, long long)
   {

   }


   void attached_service::receive_text(const ::string &)
   {

   }


} // namespace apex
