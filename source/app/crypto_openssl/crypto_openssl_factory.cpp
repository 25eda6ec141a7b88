namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void crypto_openssl_factory(::factory::factory * pfactory)
{
}
