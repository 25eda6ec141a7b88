#pragma once


#include "veru/exception/exception.h"


// A COM or Windows result carried in the status and as error code {e_error_code_hresult, result}.
class hresult_exception :
   public ::exception
{
public:


   // Status 1 for 0, 14 for other successes, failure 0x40 for a failed result.
   explicit hresult_exception(int hresult);
   hresult_exception(const hresult_exception & hresultexception) = default;


   static ::e_status status_of_hresult(int hresult);


};
