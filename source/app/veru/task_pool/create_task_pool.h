#pragma once


class particle;
class task_pool;
template < typename T > class pointer;


// A new pool, initialized with the owner, in place of the one the pointer held (if any).
// Raises no_memory when the pool cannot be made; the pointer is then unchanged.
void create_task_pool(::particle * pparticleOwner, ::pointer < ::task_pool > & ptaskpool);
