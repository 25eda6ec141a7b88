#pragma once


#include "veru/exception/exception.h"


// A unit a font cannot use; carries the value and no text.
template < typename ENUM_UNIT >
class bad_unit_exception :
   public ::exception
{
public:


   ENUM_UNIT m_eunit;


   explicit bad_unit_exception(ENUM_UNIT eunit) : m_eunit(eunit) {}


};
