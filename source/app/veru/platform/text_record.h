#pragma once


#include "veru/atom/atom.h"
#include "veru/string/string.h"


class particle;


// A text looked up by its id for a translator.
struct text_record
{

   ::particle * m_pparticleTranslator = nullptr;
   ::atom m_atom;
   ::string m_strText;

};
