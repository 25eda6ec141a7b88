#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/string/string.h"


// The names of HTML's named character references (between "&" and ";", exact case) and the
// ISO 8859-1 byte each stands for.
class LiteHTMLEntityResolver :
   public ::object
{
public:


   using CharEntityRefs = ::pair_map < ::string, unsigned char >;


   CharEntityRefs m_charentityrefs;


   LiteHTMLEntityResolver();
   ~LiteHTMLEntityResolver() override;


};
