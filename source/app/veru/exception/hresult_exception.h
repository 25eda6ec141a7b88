#pragma once


#include "veru/exception/exception.h"


// A Windows result code that failed, carried as error code {e_error_code_hresult, result}.
class hresult_exception :
   public ::exception
{
public:


   int m_hresult;


   explicit hresult_exception(int hresult, const ::scoped_string & strMessage = {});


};
