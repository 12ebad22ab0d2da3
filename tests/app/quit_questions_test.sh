#!/usr/bin/env bash
# Sair with four edited documents, in the program itself under a real window manager
# (openbox) on a display of its own, answered with real keys (xdotool) as a user would:
# all "Salvar", all "Não salvar", "Cancelar" at the third, and a "Salvar" that fails because
# the folder of the third document became read-only. Each question must be about the next
# document in the windows' order; afterwards the files on disk are read: a saved document
# holds its edit, any other is byte for byte as it was, and nothing half-written is left.
# A screenshot of every question goes to the output folder.
# Usage: quit_questions_test.sh <lumora program> [output folder]
set -euo pipefail
program=$1
out=${2:-}

# Root writes into a read-only folder: as root the failing save would not fail. The test
# then runs as the unprivileged "nobody", for whom a read-only folder is read-only.
if [ "$(id -u)" = 0 ]; then
    as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if ! "${as_nobody[@]}" test -x "$program"; then
        echo "o programa não é acessível ao usuário nobody: teste ignorado"
        exit 77
    fi
    if [ -n "$out" ]; then
        mkdir -p "$out"
        chown 65534:65534 "$out"
    fi
    exec "${as_nobody[@]}" "$0" "$@"
fi

home=$(mktemp -d)
display='' manager='' running=''
cleanup() {
    [ -n "$running" ] && kill -9 "$running" 2> /dev/null
    [ -n "$manager" ] && kill "$manager" 2> /dev/null
    [ -n "$display" ] && kill "$display" 2> /dev/null
    wait 2> /dev/null || true
    chmod -R u+w "$home" 2> /dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
fail() {
    echo "FALHA: $*"
    shot falha
    exit 1
}

source "$(dirname "$0")/../support/private_display.sh"

XDG_CONFIG_HOME=$home/openbox openbox --sm-disable 2> /dev/null &
manager=$!
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    sleep 0.1
done

shots=0
shot() {
    [ -n "$out" ] || return 0
    shots=$((shots + 1))
    xwd -root -silent -out "$home/screen.xwd" &&
        ffmpeg -loglevel error -y -i "$home/screen.xwd" "$out/$(printf %02d $shots)-$1.png" || true
}

# Waits up to 20 s for a command to succeed.
await() {
    for _ in $(seq 1 200); do
        "$@" > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

names=(primeira segunda terceira quarta)
docs=$home/docs
pristine=$home/pristine

window_of() { xdotool search --onlyvisible --name "^$1 — Lumora\$" | head -n 1; }
edited_window_of() { xdotool search --onlyvisible --name "^$1\\* — Lumora\$" | head -n 1; }
any_window_of() {
    local id
    id=$(window_of "$1")
    [ -n "$id" ] || id=$(edited_window_of "$1")
    echo "$id"
}
has_window() { [ -n "$(window_of "$1")" ]; }
has_any_window() { [ -n "$(any_window_of "$1")" ]; }
has_edited_window() { [ -n "$(edited_window_of "$1")" ]; }
# The titles of the document windows on screen, sorted.
open_titles() {
    for id in $(xdotool search --onlyvisible --name ' — Lumora$'); do
        xdotool getwindowname "$id"
    done | sort | tr '\n' '|'
}

# Four packages, each in a folder of its own, and a copy of each as it was.
make_decks() {
    chmod -R u+w "$docs" 2> /dev/null || true
    rm -rf "$docs" "$pristine"
    for i in 0 1 2 3; do
        package=$docs/$i/${names[$i]}.lumora
        mkdir -p "$package"
        printf '# %s\n\nUm slide só.\n' "${names[$i]}" > "$package/presentation.md"
        printf '{"version": 1}\n' > "$package/configuration.json"
    done
    cp -a "$docs" "$pristine"
}

# Four Markdown files written elsewhere, each in a folder of its own.
make_markdown() {
    chmod -R u+w "$docs" 2> /dev/null || true
    rm -rf "$docs" "$pristine"
    for i in 0 1 2 3; do
        mkdir -p "$docs/$i"
        printf '# %s\n\nEscrito em outro lugar.\n' "${names[$i]}" > "$docs/$i/${names[$i]}.md"
    done
}

# Starts the program on the four decks (the packages, or the Markdown files with
# "markdown"; with "recorded" on nothing: the recorded documents) and waits for their
# windows.
start() {
    local paths=()
    if [ "${1:-}" = markdown ]; then
        for i in 0 1 2 3; do paths+=("$docs/$i/${names[$i]}.md"); done
    elif [ "${1:-}" != recorded ]; then
        for i in 0 1 2 3; do paths+=("$docs/$i/${names[$i]}.lumora"); done
    fi
    "$program" "${paths[@]}" &
    running=$!
    for name in "${names[@]}"; do
        await has_any_window "$name" || fail "a janela de $name não abriu"
    done
    sleep 1
}

# A slide added with Ctrl+Shift+N in each window, in the windows' order (a Markdown file
# opens already marked unsaved: its next save makes a package).
edit_all() {
    for name in "${names[@]}"; do
        xdotool windowactivate --sync "$(any_window_of "$name")"
        sleep 0.3
        xdotool key --clearmodifiers ctrl+shift+n
        await has_edited_window "$name" || fail "$name não ficou com alterações"
    done
}

# The question on screen: the active window, shown for a document window, whose title
# names the document asked about.
asked_document() {
    local active parent
    active=$(xdotool getactivewindow 2> /dev/null) || return 1
    [ "$(xdotool getwindowname "$active")" = Lumora ] || return 1
    parent=$(xprop -id "$active" WM_TRANSIENT_FOR 2> /dev/null | grep -o '0x[0-9a-f]*') || return 1
    xdotool getwindowname "$parent"
}
question_about() { [ "$(asked_document)" = "$1* — Lumora" ]; }

# Answers the question about `name` with a real key: Return takes the default "Salvar",
# Tab moves to "Não salvar" and Space presses it, Escape is "Cancelar".
answer() {
    local name=$1 choice=$2
    await question_about "$name" ||
        fail "nenhuma pergunta sobre $name (na tela: $(asked_document || echo nada))"
    sleep 0.5
    shot "pergunta-$name"
    case $choice in
        salvar) xdotool key Return ;;
        descartar) xdotool key Tab && sleep 0.2 && xdotool key space ;;
        cancelar) xdotool key Escape ;;
    esac
    sleep 0.5
}

quit_with() {
    xdotool key --clearmodifiers ctrl+q
    local i=0
    for choice in "$@"; do
        answer "${names[$i]}" "$choice"
        i=$((i + 1))
    done
}

# The "Salvar como" panel on screen, over the document window of `name`.
save_panel_for() {
    local active parent
    active=$(xdotool getactivewindow 2> /dev/null) || return 1
    [ "$(xdotool getwindowname "$active")" = "Salvar como" ] || return 1
    parent=$(xprop -id "$active" WM_TRANSIENT_FOR 2> /dev/null | grep -o '0x[0-9a-f]*') || return 1
    [ "$(xdotool getwindowname "$parent")" = "$1* — Lumora" ]
}

# Sair, and "Salvar" to each Markdown document: its "Salvar como" panel proposes a package
# of the same name beside the file, which Return accepts.
quit_saving_as_packages() {
    xdotool key --clearmodifiers ctrl+q
    for name in "${names[@]}"; do
        answer "$name" salvar
        await save_panel_for "$name" || fail "nenhum painel Salvar como para $name"
        sleep 1
        shot "salvar-como-$name"
        xdotool key Return
        sleep 0.5
    done
}

# The documents the settings hold for the next start, one a line.
recorded_documents() {
    grep -h '^openDocuments=' "$home"/config/Lumora/*.conf 2> /dev/null |
        sed 's/^openDocuments=//' | tr ',' '\n' | sed 's/^ *//; s/^"//; s/"$//'
}

# The program ends, by itself and cleanly, within 20 s.
ends_cleanly() {
    for _ in $(seq 1 200); do
        kill -0 "$running" 2> /dev/null || break
        sleep 0.1
    done
    kill -0 "$running" 2> /dev/null && fail "o programa não terminou"
    local status=0
    wait "$running" || status=$?
    running=''
    [ "$status" = 0 ] || fail "o programa terminou com o estado $status"
}

# The program stays, with the windows of `names` open and still marked unsaved.
stays_with() {
    sleep 1
    kill -0 "$running" 2> /dev/null || fail "o programa terminou"
    local expected=''
    for name in "$@"; do expected+="$name* — Lumora|"; done
    [ "$(open_titles)" = "$expected" ] ||
        fail "janelas abertas: $(open_titles), esperadas: $expected"
}

saved() {
    local i=$1
    cmp -s "$docs/$i/${names[$i]}.lumora/presentation.md" \
        "$pristine/$i/${names[$i]}.lumora/presentation.md" &&
        fail "${names[$i]} não foi salvo"
    [ "$(grep -c '^---' "$docs/$i/${names[$i]}.lumora/presentation.md")" -ge 1 ] ||
        fail "${names[$i]} foi salvo sem o slide novo"
    untouched_beside "$i"
}
unchanged() {
    local i=$1
    diff -r "$docs/$i" "$pristine/$i" > /dev/null || fail "${names[$i]} mudou no disco"
}
# Nothing but the package in its folder: no half-written save left behind.
untouched_beside() {
    local i=$1
    [ "$(ls -A "$docs/$i")" = "${names[$i]}.lumora" ] ||
        fail "restos ao lado de ${names[$i]}: $(ls -A "$docs/$i" | tr '\n' ' ')"
}

echo "== todas salvas"
make_decks
start
edit_all
quit_with salvar salvar salvar salvar
ends_cleanly
for i in 0 1 2 3; do saved $i; done

echo "== nenhuma salva; a próxima abertura traz as quatro como estavam"
make_decks
start
edit_all
quit_with descartar descartar descartar descartar
ends_cleanly
for i in 0 1 2 3; do unchanged $i; done
start recorded
[ "$(open_titles)" = "primeira — Lumora|quarta — Lumora|segunda — Lumora|terceira — Lumora|" ] ||
    fail "reabertas: $(open_titles)"
shot reabertas
xdotool key --clearmodifiers ctrl+q
ends_cleanly

echo "== Cancelar na terceira"
make_decks
start
edit_all
quit_with descartar descartar cancelar
stays_with quarta terceira
shot canceladas
for i in 0 1 2 3; do unchanged $i; done
# Quitting again asks about the two left, in order.
xdotool windowactivate --sync "$(edited_window_of quarta)"
xdotool key --clearmodifiers ctrl+q
answer terceira descartar
answer quarta descartar
ends_cleanly

echo "== a terceira não pode ser salva: sua pasta ficou somente leitura"
make_decks
start
edit_all
chmod a-w "$docs/2"
quit_with salvar salvar salvar
stays_with quarta terceira
# The failure is told in an alert over the third document; OK (Return) closes it.
await question_about terceira || fail "nenhum aviso da falha ao salvar"
shot falha-ao-salvar
xdotool key Return
sleep 0.5
saved 0
saved 1
unchanged 2
unchanged 3
untouched_beside 2
chmod u+w "$docs/2"
xdotool windowactivate --sync "$(edited_window_of terceira)"
xdotool key --clearmodifiers ctrl+q
answer terceira salvar
answer quarta descartar
ends_cleanly
saved 2
unchanged 3

echo "== quatro Markdown salvos como pacotes; a próxima abertura traz os pacotes"
make_markdown
start markdown
edit_all
quit_saving_as_packages
ends_cleanly
expected=''
for i in 0 1 2 3; do
    package=$docs/$i/${names[$i]}.lumora
    grep -q '^---' "$package/presentation.md" 2> /dev/null || fail "${names[$i]} não virou pacote"
    expected+="$package"$'\n'
done
[ "$(recorded_documents)"$'\n' = "$expected" ] ||
    fail "registrados para a próxima abertura: $(recorded_documents | tr '\n' ' ')"
start recorded
[ "$(open_titles)" = "primeira — Lumora|quarta — Lumora|segunda — Lumora|terceira — Lumora|" ] ||
    fail "reabertas: $(open_titles)"
shot pacotes-reabertos
xdotool key --clearmodifiers ctrl+q
ends_cleanly

echo "todas as perguntas feitas, na ordem, e os arquivos como respondido"
