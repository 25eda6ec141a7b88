#include "veru/exception/hresult_exception.h"


hresult_exception::hresult_exception(int hresult, const ::scoped_string & strMessage) :
   ::exception(::e_status(0LL), strMessage),
   m_hresult(hresult)
{

   m_errorcodea.add({ e_error_code_hresult, (long long) hresult });

}
