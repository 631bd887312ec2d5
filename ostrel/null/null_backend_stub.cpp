// Placeholder until the test backend lands.
namespace ostrel {
int null_backend_placeholder = 0;
}
