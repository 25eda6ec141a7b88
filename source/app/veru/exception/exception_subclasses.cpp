#include "veru/exception/encoding_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/io_exception.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/exception/no_memory.h"
#include "veru/exception/parsing_exception.h"
#include "veru/exception/resource_exception.h"
#include "veru/exception/runtime_check_exception.h"


not_implemented::not_implemented(const ::scoped_string & strMessage, ::e_status estatus) :
   ::exception(estatus, strMessage)
{

}


interface_only::interface_only(const ::scoped_string & strMessage) :
   ::not_implemented(strMessage)
{

}


no_memory::no_memory(const ::scoped_string & strMessage, const ::scoped_string & strDetails) :
   ::exception(::e_status(0LL), strMessage, strDetails)
{

}


resource_exception::resource_exception(const ::scoped_string & strMessage) :
   ::exception(::e_status(0LL), strMessage)
{

}


encoding_exception::encoding_exception(const ::scoped_string & strMessage) :
   ::exception(::e_status(0LL), strMessage)
{

}


parsing_exception::parsing_exception(const ::scoped_string & strMessage) :
   ::exception(::e_status(0LL), strMessage)
{

   trace_information_format("parsing_exception");

}


library_not_loaded::library_not_loaded(const ::scoped_string & strMessage, const ::scoped_string & strDetails) :
   ::exception(::e_status(0LL), strMessage, strDetails)
{

}


io_exception::io_exception(::e_status estatus, const ::scoped_string & strMessage) :
   ::exception(estatus, strMessage, {}, CALL_STACK_CONSTRUCTOR_FRAMES)
{

}


runtime_check_exception::runtime_check_exception(const ::error_code_array & errorcodea, const ::scoped_string & strMessage) :
   ::exception(::e_status(0LL), errorcodea, strMessage)
{

}
