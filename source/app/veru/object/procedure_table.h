#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pair_map.h"
#include "veru/function/procedure_array.h"
#include "veru/string/string.h"


namespace parallelization { class queue; }


// An object's procedures by atom; an entry is made, empty, on its first lookup.
class procedure_table
{
public:


   ::string m_strTableName;
   // 17 buckets, the map's default.
   ::pair_map < ::atom, ::procedure_array > m_mapProcedures;


};


// An object's named work queues.
class object_queue_map :
   public ::pair_map < ::atom, ::pointer < ::parallelization::queue > >
{
};
