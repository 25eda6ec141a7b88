#include "veru/exception/hresult_exception.h"


hresult_exception::hresult_exception(int hresult) :
   ::exception(::error_exception, {}, {}, CALL_STACK_DEFAULT_SKIP)
{

   m_estatus = status_of_hresult(hresult);

   m_errorcodea.add({ e_error_code_hresult, (long long) hresult });

}


::e_status hresult_exception::status_of_hresult(int hresult)
{

   if (hresult == 0)
   {

      return ::success;

   }

   if (hresult < 0)
   {

      return ::e_status(::failure_status(0x40));

   }

   return ::e_status((::enum_status) 14);

}
